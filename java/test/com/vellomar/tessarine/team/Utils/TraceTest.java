package com.vellomar.tessarine.team.Utils;

import static org.junit.jupiter.api.Assertions.*;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/** The "step" trace: its switch, and whole traces from calls on many threads. */
class TraceTest {
    private static final String STEPS = "step 0step 1step 2step 3step 4";

    private static ChildJvm.Result steps(String property, String variable) throws Exception {
        Map<String, String> env = new HashMap<>();
        if (variable != null) env.put(TessarineAddressJNI.TRACE_ENVIRONMENT, variable);
        List<String> options = new ArrayList<>();
        if (property != null) options.add("-D" + TessarineAddressJNI.TRACE_PROPERTY + "=" + property);
        return ChildJvm.run(StepsMain.class, true, env, null, options);
    }

    // property | environment variable | trace written | warning on standard error
    // (an empty cell is "not set"; '' is set to the empty string)
    @ParameterizedTest(name = "property {0}, environment {1}: trace {2}")
    @CsvSource(delimiter = '|', value = {
        "       |        | true  | false",
        "off    |        | false | false",
        "OFF    |        | false | false",
        "' no ' |        | false | false",
        "false  |        | false | false",
        "0      |        | false | false",
        "on     |        | true  | false",
        "       | off    | false | false",
        "       | False  | false | false",
        "       | 0      | false | false",
        "       | yes    | true  | false",
        "on     | off    | true  | false",
        "off    | on     | false | false",
        "''     | off    | false | false",
        "''     | ''     | true  | false",
        "maybe  | off    | true  | true",
        "       | nein   | true  | true",
    })
    void propertyWinsOverTheEnvironmentAndTheTraceIsOnUnlessTurnedOff(
            String property, String variable, boolean traced, boolean warned) throws Exception {
        ChildJvm.Result r = steps(property, variable);
        assertEquals(0, r.status(), r.stderr());
        String expected = traced ? STEPS + "|java|" + STEPS + "|end" : "|java||end";
        assertEquals(expected, r.stdout());
        assertEquals(warned, r.stderr().contains("is neither on nor off; the step trace stays on"), r.stderr());
        assertTrue(r.stderr().contains("A, B;C"), r.stderr());
    }

    @Test
    void aBadValueIsReportedWithItsControlCharactersEscaped() throws Exception {
        ChildJvm.Result r = steps("x\u001b[2Jy", null);
        assertEquals(0, r.status(), r.stderr());
        assertTrue(r.stderr().contains("cardaddr: " + TessarineAddressJNI.TRACE_PROPERTY
                + "=\"x\\x1b[2Jy\" is neither on nor off"), r.stderr());
        assertFalse(r.stderr().contains("\u001b"), r.stderr());
    }

    @Test
    void callsOnManyThreadsWriteEveryTraceWhole() throws Exception {
        ChildJvm.Result r = ChildJvm.run(TraceThreadsMain.class, true);
        assertEquals(0, r.status(), r.stderr());
        int calls = TraceThreadsMain.THREADS * TraceThreadsMain.CALLS;
        String out = r.stdout();
        assertEquals(calls * STEPS.length(), out.length(), "trace bytes");
        for (int i = 0; i < calls; i++) {
            int at = i * STEPS.length();
            if (!out.startsWith(STEPS, at)) {
                fail("trace " + i + " is broken: "
                        + out.substring(at, Math.min(out.length(), at + 3 * STEPS.length())));
            }
        }
    }

    @Test
    void callsOnManyThreadsWriteNothingWithTheTraceOff() throws Exception {
        ChildJvm.Result r = ChildJvm.run(TraceThreadsMain.class, true,
                Map.of(TessarineAddressJNI.TRACE_ENVIRONMENT, "off"), null, List.of());
        assertEquals(0, r.status(), r.stderr());
        assertEquals("", r.stdout());
    }
}
