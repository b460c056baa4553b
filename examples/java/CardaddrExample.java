import com.vellomar.tessarine.team.Utils.EasyEncoderJNI;
import com.vellomar.tessarine.team.Utils.TessarineAddressJNI;
import java.nio.charset.StandardCharsets;

/**
 * The jar alone on the class path: composes a map line, scrambles a request
 * for the server and reads a server response.
 *
 * <pre>
 * javac -cp /usr/share/java/cardaddr.jar CardaddrExample.java
 * java -cp /usr/share/java/cardaddr.jar:. CardaddrExample
 * </pre>
 */
public final class CardaddrExample {
    /** "card 0042 accepted" as the server answers a client holding the key "k1" (default build keys). */
    private static final String RESPONSE = "F616C3DFCAD3DF76F13D1BDA0C0597C0512422CB";

    public static void main(String[] args) {
        // The library also prints its "step 0" ... "step 4" trace on standard output.
        String line = TessarineAddressJNI.GoogleMapAddress(
                "Suite 100, 1600 Main Street", "Springfield", "IL", "", "US");
        System.out.println("line: " + line);

        byte[] request = "card".getBytes(StandardCharsets.US_ASCII);
        byte[] payload = new byte[request.length + 2];
        int n = EasyEncoderJNI.UrlEasyEncodeEx_Bin(request, request.length, payload);
        System.out.println("request: " + n + " bytes " + hex(payload));

        byte[] response = unhex(RESPONSE);
        byte[] plain = EasyEncoderJNI.ServerEasyDecodeEx_Bin(
                null, response, response.length, "k1".toCharArray());
        System.out.println("response: "
                + (plain == null ? "rejected" : new String(plain, StandardCharsets.US_ASCII)));
    }

    private static String hex(byte[] bytes) {
        StringBuilder s = new StringBuilder();
        for (byte b : bytes) s.append(String.format("%02X", b & 0xFF));
        return s.toString();
    }

    private static byte[] unhex(String text) {
        byte[] out = new byte[text.length() / 2];
        for (int i = 0; i < out.length; i++) {
            out[i] = (byte) Integer.parseInt(text.substring(2 * i, 2 * i + 2), 16);
        }
        return out;
    }
}
