package com.vellomar.tessarine.team.Utils;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.net.URL;
import java.nio.file.FileSystems;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.CodeSource;
import java.util.Locale;
import java.util.function.Supplier;

/**
 * Loads the native half of a binding class.
 *
 * <p>A library found on {@code java.library.path} wins, so a host that
 * installs the libraries itself (or a distribution package that puts them in
 * the JVM's default search path) keeps control of which build runs. Otherwise
 * the copy bundled in the jar under {@code native/<os>/<arch>/} is written to
 * a temporary folder only this user can enter, loaded from there and deleted
 * again at once (the mapping stays valid after the file is gone).
 *
 * <p>Either way the loaded library must report the version these classes were
 * built with. A library of another version (or one from before libraries
 * reported theirs) is refused with an {@link UnsatisfiedLinkError} that names
 * both versions and both places; the bundled copy is not tried instead, so
 * that a host which put a library on its path learns that it is the wrong one
 * rather than silently running another.
 */
final class NativeLibraries {
    private static final String RESOURCE_ROOT = "native/";

    private NativeLibraries() {}

    /**
     * Loads the library {@code name} and checks its version.
     *
     * @param version calls the library's version method; an
     *     {@link UnsatisfiedLinkError} from it means the library has none
     */
    static void load(String name, Supplier<String> version) {
        String fileName = System.mapLibraryName(name);
        File installed = onLibraryPath(fileName);
        if (installed != null) {
            String path = installed.getAbsolutePath();
            System.load(path);
            checkVersion(fileName, path + " (found on java.library.path)", version, true);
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
        checkVersion(fileName, "the copy bundled in " + classesLocation(), version, false);
    }

    private static void checkVersion(
            String fileName, String where, Supplier<String> version, boolean onPath) {
        String found;
        try {
            found = version.get();
        } catch (UnsatisfiedLinkError e) {
            found = null;
        }
        if (BuildVersion.VERSION.equals(found)) {
            return;
        }
        String what = found == null
                ? "reports no version (a build from before the libraries reported theirs)"
                : "is version " + found;
        String remedy = onPath
                ? "; put the " + fileName + " of version " + BuildVersion.VERSION
                        + " there, or take its folder off java.library.path to use the jar's own copy"
                : "; the jar was packed from two different builds";
        throw new UnsatisfiedLinkError(fileName + " at " + where + " " + what
                + ", but the classes at " + classesLocation() + " are version "
                + BuildVersion.VERSION + " and run only with the library of the same version"
                + remedy);
    }

    /** Where these classes were loaded from: the jar, or a folder of classes. */
    private static String classesLocation() {
        try {
            CodeSource source = NativeLibraries.class.getProtectionDomain().getCodeSource();
            if (source != null && source.getLocation() != null) {
                URL location = source.getLocation();
                if ("file".equals(location.getProtocol())) {
                    return new File(location.toURI()).getPath();
                }
                return location.toString();
            }
        } catch (SecurityException | java.net.URISyntaxException | IllegalArgumentException e) {
            // fall through to the class's own resource name
        }
        URL self = NativeLibraries.class.getResource("NativeLibraries.class");
        return self == null ? "(unknown place)" : self.toString();
    }

    private static File onLibraryPath(String fileName) {
        String path = System.getProperty("java.library.path", "");
        for (String dir : path.split(File.pathSeparator)) {
            if (!dir.isEmpty()) {
                File candidate = new File(dir, fileName);
                if (candidate.isFile()) {
                    return candidate;
                }
            }
        }
        return null;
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
