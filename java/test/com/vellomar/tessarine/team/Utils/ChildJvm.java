package com.vellomar.tessarine.team.Utils;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/** Starts a main class of the tests in a fresh JVM with the same library path and settings. */
final class ChildJvm {
    record Result(int status, String stdout, String stderr) {}

    private ChildJvm() {}

    static Result run(Class<?> main, boolean keepStdout, String... jvmOptions) throws Exception {
        return run(main, keepStdout, Map.of(), null, List.of(jvmOptions));
    }

    /**
     * The same with environment variables set for the child (the trace switch's
     * variable is otherwise removed, so that the caller's environment cannot
     * change what a test sees), the class path replaced when {@code classPath}
     * is not null, and arguments for the main class. A {@code -Djava.library.path}
     * among the options replaces this JVM's.
     */
    static Result run(Class<?> main, boolean keepStdout, Map<String, String> env, String classPath,
            List<String> jvmOptions, String... args) throws Exception {
        String javaBin = System.getProperty("java.home") + File.separator + "bin" + File.separator + "java";
        List<String> cmd = new ArrayList<>();
        cmd.add(javaBin);
        cmd.addAll(jvmOptions);
        if (jvmOptions.stream().noneMatch(o -> o.startsWith("-Djava.library.path="))) {
            cmd.add("-Djava.library.path=" + System.getProperty("java.library.path"));
        }
        for (String name : System.getProperties().stringPropertyNames()) {
            if (name.startsWith("cardaddr.")) cmd.add("-D" + name + "=" + System.getProperty(name));
        }
        cmd.addAll(List.of("-cp", classPath != null ? classPath : System.getProperty("cardaddr.testClassPath"),
                main.getName()));
        cmd.addAll(List.of(args));
        ProcessBuilder pb = new ProcessBuilder(cmd);
        pb.environment().remove(TessarineAddressJNI.TRACE_ENVIRONMENT);
        pb.environment().putAll(env);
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
