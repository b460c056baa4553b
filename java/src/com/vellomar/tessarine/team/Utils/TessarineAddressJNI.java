package com.vellomar.tessarine.team.Utils;

import java.util.Locale;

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
 * is there, else the copy bundled in cardaddr.jar; a library of another
 * version than the class is refused (see {@link #GoogleMapAddress}).
 *
 * <h2>The "step" trace</h2>
 *
 * <p>Each call writes {@code step 0step 1step 2step 3step 4} to the process's
 * standard output, without a line break, in one write before it returns: it
 * sits in call order with what the host prints, and calls on several threads
 * never break into each other's trace. A host turns it off with the system
 * property {@value #TRACE_PROPERTY} or, where it cannot pass one, the
 * environment variable {@value #TRACE_ENVIRONMENT}:
 *
 * <ul>
 *   <li>{@code off}, {@code false}, {@code no} or {@code 0} turn it off;
 *       {@code on}, {@code true}, {@code yes} or {@code 1} keep it on (any case,
 *       surrounding blanks ignored);
 *   <li>the property, when set to a non-empty value, wins over the environment
 *       variable; an empty value counts as not set;
 *   <li>any other value is reported once on standard error and the trace stays
 *       on, as it is when neither is set.
 * </ul>
 *
 * <p>The setting is read once, when the class is loaded; changing the property
 * later has no effect.
 */
public final class TessarineAddressJNI {
    /** The system property that turns the "step" trace on or off. */
    public static final String TRACE_PROPERTY = "com.vellomar.tessarine.team.Utils.trace";

    /** The environment variable read when {@link #TRACE_PROPERTY} is not set. */
    public static final String TRACE_ENVIRONMENT = "VELLOMAR_TESSARINE_TRACE";

    static {
        NativeLibraries.load("addressjni", TessarineAddressJNI::nativeVersion);
        setTrace(traceSetting());
    }

    private TessarineAddressJNI() {}

    /**
     * Five fields in, the composed line out (at most 1023 UTF-16 units).
     *
     * <p>The first use of the class loads the native library. It throws
     * {@link UnsatisfiedLinkError} when no library can be found, or when the one
     * found reports a version other than this class's; the message names both
     * versions and where the library and the class came from.
     *
     * @param street the street as the card reader recognised it
     * @param city the city
     * @param state the state or province
     * @param zip the postal code
     * @param country the two-letter country code, upper case
     * @return the composed line
     */
    public static native String GoogleMapAddress(
            String street, String city, String state, String zip, String country);

    private static native void setTrace(boolean on);

    private static native String nativeVersion();

    /** The trace setting from the property, else the environment; on by default. */
    static boolean traceSetting() {
        String property;
        String variable;
        try {
            property = System.getProperty(TRACE_PROPERTY);
        } catch (SecurityException e) {
            property = null;
        }
        try {
            variable = System.getenv(TRACE_ENVIRONMENT);
        } catch (SecurityException e) {
            variable = null;
        }
        if (property != null && !property.trim().isEmpty()) {
            return parseSwitch(TRACE_PROPERTY, property);
        }
        if (variable != null && !variable.trim().isEmpty()) {
            return parseSwitch(TRACE_ENVIRONMENT, variable);
        }
        return true;
    }

    private static boolean parseSwitch(String name, String value) {
        switch (value.trim().toLowerCase(Locale.ROOT)) {
            case "off":
            case "false":
            case "no":
            case "0":
                return false;
            case "on":
            case "true":
            case "yes":
            case "1":
                return true;
            default:
                System.err.println("cardaddr: " + name + "=\"" + printable(value)
                        + "\" is neither on nor off; the step trace stays on");
                return true;
        }
    }

    /** The value with control characters escaped, so that it is safe to print. */
    private static String printable(String value) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < value.length(); i++) {
            char c = value.charAt(i);
            if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
                out.append(String.format("\\x%02x", (int) c));
            } else {
                out.append(c);
            }
        }
        return out.toString();
    }
}
