package com.vellomar.tessarine.team.Utils;

/** One call, so that a test can read the native progress prints on standard output. */
public final class StepsMain {
    public static void main(String[] args) {
        String line = TessarineAddressJNI.GoogleMapAddress("A", "B", "", "", "US");
        System.err.println(line);
    }
}
