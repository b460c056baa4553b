package com.vellomar.tessarine.team.Utils;

import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/** Runs the addrtool program on the same fields, for comparing the two front-ends. */
final class Addrtool {
    private Addrtool() {}

    static String hex(String field) {
        StringBuilder sb = new StringBuilder();
        for (char c : field.toCharArray()) sb.append(String.format("%04X", (int) c));
        return sb.toString();
    }

    static String run(String... fields) throws Exception {
        List<String> cmd = new ArrayList<>();
        cmd.add(System.getProperty("cardaddr.addrtool"));
        for (String f : fields) cmd.add(hex(f));
        Process p = new ProcessBuilder(cmd).redirectErrorStream(true).start();
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try (InputStream in = p.getInputStream()) {
            in.transferTo(out);
        }
        if (p.waitFor() != 1) throw new AssertionError("addrtool exit status is not 1");
        String text = out.toString(StandardCharsets.US_ASCII);
        String last = text.substring(text.lastIndexOf('\n', text.length() - 2) + 1, text.length() - 1);
        StringBuilder line = new StringBuilder();
        for (int i = 0; i + 4 <= last.length(); i += 4) {
            line.append((char) Integer.parseInt(last.substring(i, i + 4), 16));
        }
        return line.toString();
    }
}
