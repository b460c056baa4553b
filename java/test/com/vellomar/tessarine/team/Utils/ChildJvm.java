package com.vellomar.tessarine.team.Utils;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.List;

/** Starts a main class of the tests in a fresh JVM with the same library path and settings. */
final class ChildJvm {
    record Result(int status, String stdout, String stderr) {}

    private ChildJvm() {}

    static Result run(Class<?> main, boolean keepStdout, String... jvmOptions) throws Exception {
        String javaBin = System.getProperty("java.home") + File.separator + "bin" + File.separator + "java";
        List<String> cmd = new java.util.ArrayList<>();
        cmd.add(javaBin);
        cmd.addAll(List.of(jvmOptions));
        cmd.add("-Djava.library.path=" + System.getProperty("java.library.path"));
        for (String name : System.getProperties().stringPropertyNames()) {
            if (name.startsWith("cardaddr.")) cmd.add("-D" + name + "=" + System.getProperty(name));
        }
        cmd.addAll(List.of("-cp", System.getProperty("cardaddr.testClassPath"), main.getName()));
        ProcessBuilder pb = new ProcessBuilder(cmd);
        File out = File.createTempFile("child", ".out");
        File err = File.createTempFile("child", ".err");
        try {
            pb.redirectOutput(keepStdout ? ProcessBuilder.Redirect.to(out) : ProcessBuilder.Redirect.DISCARD);
            pb.redirectError(err);
            int status = pb.start().waitFor();
            return new Result(status,
                    keepStdout ? Files.readString(out.toPath(), StandardCharsets.ISO_8859_1) : "",
                    Files.readString(err.toPath(), StandardCharsets.ISO_8859_1));
        } finally {
            out.delete();
            err.delete();
        }
    }
}
