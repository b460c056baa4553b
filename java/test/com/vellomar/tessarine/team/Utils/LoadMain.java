package com.vellomar.tessarine.team.Utils;

/**
 * Makes one call through each binding class named in the arguments ("address",
 * "scrambler") and reports on standard error whether its library loaded:
 * "address: loaded" or "address: refused: " with the error's class and message.
 */
public final class LoadMain {
    public static void main(String[] args) {
        for (String kind : args) {
            try {
                if (kind.equals("address")) {
                    TessarineAddressJNI.GoogleMapAddress("A", "", "", "", "");
                } else {
                    EasyEncoderJNI.UrlEasyEncodeEx_Bin(new byte[] {1, 2}, 2, new byte[4]);
                }
                System.err.println(kind + ": loaded");
            } catch (Throwable t) {
                System.err.println(kind + ": refused: " + t.getClass().getName() + ": " + t.getMessage());
            }
        }
    }
}
