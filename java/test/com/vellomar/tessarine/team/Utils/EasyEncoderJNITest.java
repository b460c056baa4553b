package com.vellomar.tessarine.team.Utils;

import static org.junit.jupiter.api.Assertions.*;

import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.Random;
import org.junit.jupiter.api.Test;

class EasyEncoderJNITest {
    private static final byte[] URL_KEY = ScramblerPeer.ascii(ScramblerPeer.URL_KEY);

    @Test
    void urlKeyIsTheConfiguredSeventeenCharacters() {
        assertEquals(17, URL_KEY.length);
    }

    @Test
    void scramblesTenBytesIntoTwelveThatDecodeWithTheUrlKey() {
        byte[] data = "0123456789".getBytes(StandardCharsets.US_ASCII);
        byte[] dst = new byte[12];
        assertEquals(12, EasyEncoderJNI.UrlEasyEncodeEx_Bin(data, 10, dst));
        assertArrayEquals(ScramblerPeer.encode(data, URL_KEY), dst);
        assertArrayEquals(data, ScramblerPeer.decode(dst, URL_KEY));
    }

    @Test
    void scramblesAPrefixAndLeavesTheRestOfTheDestination() {
        byte[] data = "abcdefgh".getBytes(StandardCharsets.US_ASCII);
        byte[] dst = new byte[20];
        Arrays.fill(dst, (byte) 0x5A);
        assertEquals(5, EasyEncoderJNI.UrlEasyEncodeEx_Bin(data, 3, dst));
        assertArrayEquals(ScramblerPeer.encode(Arrays.copyOf(data, 3), URL_KEY), Arrays.copyOf(dst, 5));
        for (int i = 5; i < dst.length; i++) assertEquals((byte) 0x5A, dst[i]);
    }

    @Test
    void encodeRefusesBadLengthsWithoutTouchingTheArrays() {
        byte[] src = {1, 2, 3};
        byte[] dst = new byte[8];
        assertEquals(-307, EasyEncoderJNI.UrlEasyEncodeEx_Bin(src, 0, dst));
        assertEquals(-1000, EasyEncoderJNI.UrlEasyEncodeEx_Bin(new byte[0], 1, dst));
        assertEquals(-1000, EasyEncoderJNI.UrlEasyEncodeEx_Bin(src, 3, new byte[0]));
        assertEquals(-1000, EasyEncoderJNI.UrlEasyEncodeEx_Bin(src, 4, dst), "longer than the source");
        assertEquals(-1000, EasyEncoderJNI.UrlEasyEncodeEx_Bin(src, 3, new byte[4]), "destination too short");
        assertArrayEquals(new byte[8], dst);
        assertArrayEquals(new byte[] {1, 2, 3}, src);
    }

    @Test
    void decodesAResponseBuiltLikeTheServerBuildsIt() throws Exception {
        Random random = new Random(7);
        char[] key = "k3y!".toCharArray();
        for (int length : new int[] {1, 2, 17, 300, 4000}) {
            byte[] plain = new byte[length];
            random.nextBytes(plain);
            byte[] response = ScramblerPeer.serverResponse(plain, key);
            byte[] got = EasyEncoderJNI.ServerEasyDecodeEx_Bin(null, response, response.length, key);
            assertArrayEquals(plain, got, "length " + length);
        }
    }

    @Test
    void decodeUsesOnlyTheGivenResponseLength() throws Exception {
        byte[] plain = "hello server".getBytes(StandardCharsets.US_ASCII);
        char[] key = {'a', 'b'};
        byte[] response = ScramblerPeer.serverResponse(plain, key);
        byte[] padded = Arrays.copyOf(response, response.length + 9);
        assertArrayEquals(plain, EasyEncoderJNI.ServerEasyDecodeEx_Bin("x", padded, response.length, key));
    }

    @Test
    void decodeFailuresGiveNull() throws Exception {
        byte[] plain = "payload".getBytes(StandardCharsets.US_ASCII);
        char[] key = "secret".toCharArray();
        byte[] response = ScramblerPeer.serverResponse(plain, key);

        char[] wrongKey = "secreT".toCharArray();
        byte[] wrong = EasyEncoderJNI.ServerEasyDecodeEx_Bin(null, response, response.length, wrongKey);
        // A 16-bit sum can coincide; then the bytes are not the data.
        assertTrue(wrong == null || !Arrays.equals(plain, wrong));

        byte[] damaged = response.clone();
        damaged[damaged.length - 1] ^= 1;  // a checksum byte: always detected
        assertNull(EasyEncoderJNI.ServerEasyDecodeEx_Bin(null, damaged, damaged.length, key));

        assertNull(EasyEncoderJNI.ServerEasyDecodeEx_Bin(null, new byte[] {0, 0}, 2, key), "no data");
        assertNull(EasyEncoderJNI.ServerEasyDecodeEx_Bin(null, new byte[0], 0, key));
        assertNull(EasyEncoderJNI.ServerEasyDecodeEx_Bin(null, response, response.length, new char[0]));
        assertNull(EasyEncoderJNI.ServerEasyDecodeEx_Bin(null, response, response.length + 1, key),
                "length beyond the array");
        assertNull(EasyEncoderJNI.ServerEasyDecodeEx_Bin(null, response, 1, key));
        assertNull(EasyEncoderJNI.ServerEasyDecodeEx_Bin(null, response, -5, key));
    }
}
