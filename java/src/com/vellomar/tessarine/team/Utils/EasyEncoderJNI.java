package com.vellomar.tessarine.team.Utils;

/**
 * The payload scrambler of libscramblejni.so, shared with the product's server.
 *
 * <p>Both methods are static; the native side never reads the class argument.
 *
 * <p>The class loads libscramblejni.so from {@code java.library.path} when it
 * is there, else the copy bundled in cardaddr.jar. Its first use throws
 * {@link UnsatisfiedLinkError} when no library can be found, or when the one
 * found reports a version other than this class's; the message names both
 * versions and where the library and the class came from.
 */
public final class EasyEncoderJNI {
    static {
        NativeLibraries.load("scramblejni", EasyEncoderJNI::nativeVersion);
    }

    private EasyEncoderJNI() {}

    private static native String nativeVersion();

    /**
     * Scrambles the first {@code sourceLength} bytes of {@code source} with the
     * built-in URL key into {@code destination}.
     *
     * @return sourceLength + 2 on success; -307 for sourceLength below 1; -303
     *     when the scrambler could not allocate; -1000 for empty arrays, or when
     *     sourceLength exceeds the source array or the destination cannot hold
     *     sourceLength + 2 bytes (neither array is then touched)
     */
    public static native int UrlEasyEncodeEx_Bin(byte[] source, int sourceLength, byte[] destination);

    /**
     * Turns a server response back into plain bytes: unscrambles the first
     * {@code responseLength} bytes with {@code key} (its UTF-16 units,
     * little-endian), then decrypts with the two built-in response keys.
     *
     * @param ignored not read
     * @return the plain bytes (responseLength - 2 of them), or null for an empty
     *     response or key, a wrong key, a damaged response, a response of two
     *     bytes, or a responseLength outside the response array
     */
    public static native byte[] ServerEasyDecodeEx_Bin(
            Object ignored, byte[] response, int responseLength, char[] key);
}
