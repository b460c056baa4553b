package com.vellomar.tessarine.team.Utils;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.FileSystems;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.Locale;

/**
 * Loads the native half of a binding class.
 *
 * <p>A library found on {@code java.library.path} wins, so a host that
 * installs the libraries itself (or a distribution package that puts them in
 * the JVM's default search path) keeps control of which build runs. Otherwise
 * the copy bundled in the jar under {@code native/<os>/<arch>/} is written to
 * a temporary folder only this user can enter, loaded from there and deleted
 * again at once (the mapping stays valid after the file is gone).
 */
final class NativeLibraries {
    private static final String RESOURCE_ROOT = "native/";

    private NativeLibraries() {}

    static void load(String name) {
        String fileName = System.mapLibraryName(name);
        if (onLibraryPath(fileName)) {
            System.loadLibrary(name);
            return;
        }
        String resource = RESOURCE_ROOT + os() + "/" + arch() + "/" + fileName;
        try (InputStream in = NativeLibraries.class.getResourceAsStream(resource)) {
            if (in == null) {
                throw new UnsatisfiedLinkError("no " + fileName + " on java.library.path ("
                        + System.getProperty("java.library.path", "") + ") and none bundled for "
                        + os() + "/" + arch());
            }
            loadExtracted(in, fileName);
        } catch (IOException e) {
            UnsatisfiedLinkError error =
                    new UnsatisfiedLinkError("cannot extract the bundled " + fileName + ": " + e);
            error.initCause(e);
            throw error;
        }
    }

    private static boolean onLibraryPath(String fileName) {
        String path = System.getProperty("java.library.path", "");
        for (String dir : path.split(File.pathSeparator)) {
            if (!dir.isEmpty() && new File(dir, fileName).isFile()) {
                return true;
            }
        }
        return false;
    }

    private static void loadExtracted(InputStream in, String fileName) throws IOException {
        Path dir = privateTempDirectory();
        Path library = dir.resolve(fileName);
        try {
            Files.copy(in, library, StandardCopyOption.REPLACE_EXISTING);
            System.load(library.toAbsolutePath().toString());
        } finally {
            // Windows keeps a loaded library locked; elsewhere this leaves
            // nothing behind.
            if (!deleteQuietly(library) || !deleteQuietly(dir)) {
                dir.toFile().deleteOnExit();
                library.toFile().deleteOnExit();
            }
        }
    }

    private static Path privateTempDirectory() throws IOException {
        if (FileSystems.getDefault().supportedFileAttributeViews().contains("posix")) {
            return Files.createTempDirectory("cardaddr-jni-",
                    PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rwx------")));
        }
        return Files.createTempDirectory("cardaddr-jni-");
    }

    private static boolean deleteQuietly(Path path) {
        try {
            Files.deleteIfExists(path);
            return true;
        } catch (IOException e) {
            return false;
        }
    }

    static String os() {
        String name = System.getProperty("os.name", "").toLowerCase(Locale.ROOT);
        if (name.startsWith("linux")) {
            return "linux";
        }
        if (name.startsWith("windows")) {
            return "windows";
        }
        if (name.startsWith("mac")) {
            return "macos";
        }
        return name.replaceAll("[^a-z0-9]", "");
    }

    static String arch() {
        String arch = System.getProperty("os.arch", "").toLowerCase(Locale.ROOT);
        switch (arch) {
            case "amd64":
            case "x86_64":
                return "x86_64";
            case "aarch64":
            case "arm64":
                return "aarch64";
            default:
                return arch.replaceAll("[^a-z0-9_]", "");
        }
    }
}
