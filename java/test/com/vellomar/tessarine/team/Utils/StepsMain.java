package com.vellomar.tessarine.team.Utils;

/**
 * Two calls with Java output between and after them, so that a test can see where the
 * native progress prints land on standard output.
 */
public final class StepsMain {
    public static void main(String[] args) {
        String first = TessarineAddressJNI.GoogleMapAddress("A", "B", "", "", "US");
        System.out.print("|java|");
        System.out.flush();
        String second = TessarineAddressJNI.GoogleMapAddress("C", "", "", "", "");
        System.out.print("|end");
        System.out.flush();
        System.err.println(first + ";" + second);
    }
}
