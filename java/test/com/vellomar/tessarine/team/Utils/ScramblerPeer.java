package com.vellomar.tessarine.team.Utils;

import java.nio.charset.StandardCharsets;
import javax.crypto.Cipher;
import javax.crypto.SecretKey;

/**
 * An independent Java implementation of the server's side of the payload
 * format (keyed XOR chain with a 16-bit checksum, high byte first), and of the
 * way the server builds a response, with the JDK's own RC4. The native library
 * under test is checked against it.
 */
final class ScramblerPeer {
    private static final java.util.Properties SETTINGS = load();
    static final String URL_KEY = SETTINGS.getProperty("urlKey");
    static final String RESPONSE_KEY_1 = SETTINGS.getProperty("responseKeyA");
    static final String RESPONSE_KEY_2 = SETTINGS.getProperty("responseKeyB");
    static final int KEY_MASK = Integer.decode(SETTINGS.getProperty("keyMask"));
    static final int DATA_MASK = Integer.decode(SETTINGS.getProperty("dataMask"));

    /** The scrambler's build settings, written by the build for the tests. */
    private static java.util.Properties load() {
        java.util.Properties p = new java.util.Properties();
        try (java.io.Reader r = java.nio.file.Files.newBufferedReader(
                java.nio.file.Path.of(System.getProperty("cardaddr.scramblerSettings")))) {
            p.load(r);
        } catch (java.io.IOException e) {
            throw new java.io.UncheckedIOException(e);
        }
        return p;
    }

    private ScramblerPeer() {}

    static byte[] encode(byte[] data, byte[] key) {
        int n = data.length;
        byte[] out = new byte[n + 2];
        for (int j = 0; j < n; j++) out[j] = (byte) (data[j] ^ DATA_MASK);
        int sum = 0;
        for (byte k : key) {
            int r = (k ^ KEY_MASK) & 0xFF;
            for (int j = 0; j < n; j++) {
                int v = out[j] & 0xFF;
                sum += v;
                r = v ^ r;
                out[j] = (byte) r;
            }
        }
        out[n] = (byte) (sum >> 8);
        out[n + 1] = (byte) sum;
        return out;
    }

    /** The data, or null when the checksum differs. */
    static byte[] decode(byte[] payload, byte[] key) {
        int n = payload.length - 2;
        byte[] out = java.util.Arrays.copyOf(payload, n);
        int stored = ((payload[n] & 0xFF) << 8) | (payload[n + 1] & 0xFF);
        int sum = 0;
        for (int i = key.length - 1; i >= 0; i--) {
            int r = (key[i] ^ KEY_MASK) & 0xFF;
            for (int j = 0; j < n; j++) {
                int c = out[j] & 0xFF;
                int p = c ^ r;
                out[j] = (byte) p;
                sum += p;
                r = c;
            }
        }
        if ((sum & 0xFFFF) != stored) return null;
        for (int j = 0; j < n; j++) out[j] ^= (byte) DATA_MASK;
        return out;
    }

    static byte[] ascii(String s) {
        return s.getBytes(StandardCharsets.US_ASCII);
    }

    /** A client key as the library reads a char array: UTF-16 units, low byte first. */
    static byte[] utf16le(char[] key) {
        byte[] b = new byte[key.length * 2];
        for (int i = 0; i < key.length; i++) {
            b[2 * i] = (byte) key[i];
            b[2 * i + 1] = (byte) (key[i] >> 8);
        }
        return b;
    }

    /** Key bytes as the JDK's ciphers take them. */
    private static SecretKey rawKey(byte[] bytes) {
        return new SecretKey() {
            @Override public String getAlgorithm() { return "ARCFOUR"; }
            @Override public String getFormat() { return "RAW"; }
            @Override public byte[] getEncoded() { return bytes.clone(); }
        };
    }

    static byte[] rc4(byte[] data, String key) throws Exception {
        Cipher c = Cipher.getInstance("ARCFOUR");
        c.init(Cipher.ENCRYPT_MODE, rawKey(ascii(key)));
        return c.doFinal(data);
    }

    /** A response as the server builds it: RC4 under both response keys, then scrambled. */
    static byte[] serverResponse(byte[] plain, char[] clientKey) throws Exception {
        byte[] encrypted = rc4(rc4(plain, RESPONSE_KEY_1), RESPONSE_KEY_2);
        return encode(encrypted, utf16le(clientKey));
    }
}
