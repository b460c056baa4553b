package com.vellomar.tessarine.team.Utils;

import static org.junit.jupiter.api.Assertions.*;

import java.io.File;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * The loader accepts only native libraries of the classes' own version. The
 * stand-ins are built for these tests: standin/other holds both libraries
 * answering version 0.9.0, standin/none an address library with no version
 * method at all.
 */
class NativeVersionTest {
    private static final String VERSION = System.getProperty("cardaddr.version");
    private static final String OTHER = System.getProperty("cardaddr.standinOther");
    private static final String NONE = System.getProperty("cardaddr.standinNone");
    private static final String BUILT = System.getProperty("java.library.path");

    private static String load(String classPath, String libraryPath, String... kinds) throws Exception {
        ChildJvm.Result r = ChildJvm.run(LoadMain.class, false, Map.of(), classPath,
                List.of("-Djava.library.path=" + libraryPath), kinds);
        assertEquals(0, r.status(), r.stderr());
        return r.stderr();
    }

    private static void assertRefused(String report, String kind, String library, String libraryVersion,
            String classes) {
        String line = report.lines().filter(l -> l.startsWith(kind + ": ")).findFirst().orElse("");
        assertTrue(line.startsWith(kind + ": refused: java.lang.UnsatisfiedLinkError: "), report);
        assertTrue(line.contains(library + " (found on java.library.path)"), line);
        assertTrue(line.contains(libraryVersion), line);
        assertTrue(line.contains("the classes at " + classes + " are version " + VERSION), line);
        assertTrue(line.contains("take its folder off java.library.path"), line);
    }

    @Test
    void librariesOfTheSameBuildLoad() throws Exception {
        String report = load(null, BUILT, "address", "scrambler");
        assertEquals("address: loaded\nscrambler: loaded\n", report);
    }

    @ParameterizedTest(name = "{0}")
    @CsvSource({"address, libaddressjni.so", "scrambler, libscramblejni.so"})
    void aLibraryOfAnotherVersionIsRefusedNamingBothVersionsAndPlaces(String kind, String file)
            throws Exception {
        String classes = System.getProperty("cardaddr.testClassPath");
        assertRefused(load(null, OTHER, kind), kind, new File(OTHER, file).getPath(), "is version 0.9.0",
                classes);
    }

    @Test
    void aLibraryWithoutAVersionIsRefused() throws Exception {
        String classes = System.getProperty("cardaddr.testClassPath");
        assertRefused(load(null, NONE, "address"), "address", new File(NONE, "libaddressjni.so").getPath(),
                "reports no version", classes);
    }

    @Test
    void theFirstLibraryOnThePathDecidesEvenWhenALaterOneWouldFit() throws Exception {
        // No quiet fallback to a later folder or to the jar's copy: the host
        // learns that the library it put first is the wrong one.
        String report = load(null, NONE + File.pathSeparator + BUILT, "address", "scrambler");
        String classes = System.getProperty("cardaddr.testClassPath");
        assertRefused(report, "address", new File(NONE, "libaddressjni.so").getPath(), "reports no version", classes);
        assertTrue(report.contains("scrambler: loaded"), report);
    }

    @Test
    void theJarRunsWithItsOwnCopiesAndRefusesAnotherVersionOnThePath() throws Exception {
        String jar = System.getProperty("cardaddr.jar");
        // The jar's classes come first; LoadMain comes from the test classes.
        String classPath = jar + File.pathSeparator + System.getProperty("cardaddr.testClassPath");
        String empty = System.getProperty("java.io.tmpdir") + File.separator + "cardaddr-no-such-folder";
        assertEquals("address: loaded\nscrambler: loaded\n", load(classPath, empty, "address", "scrambler"));
        String report = load(classPath, OTHER, "address");
        assertRefused(report, "address", new File(OTHER, "libaddressjni.so").getPath(), "is version 0.9.0",
                new File(jar).getPath());
    }
}
