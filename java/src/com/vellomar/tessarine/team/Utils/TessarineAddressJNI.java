package com.vellomar.tessarine.team.Utils;

/**
 * The address pipeline of libaddressjni.so: cuts the street down to what a map
 * search can use and joins it with city, state and postal code into one line
 * (Hanja converted to Hangul for "KR" and "KP").
 *
 * <p>The method is static; the native side never reads the receiver, so an
 * instance-method declaration would bind to the same export. A null field is
 * treated as an empty one.
 *
 * <p>The class loads libaddressjni.so from {@code java.library.path} when it
 * is there, else the copy bundled in cardaddr.jar.
 */
public final class TessarineAddressJNI {
    static {
        NativeLibraries.load("addressjni");
    }

    private TessarineAddressJNI() {}

    /** Five fields in, the composed line out (at most 1023 UTF-16 units). */
    public static native String GoogleMapAddress(
            String street, String city, String state, String zip, String country);
}
