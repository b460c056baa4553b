package com.vellomar.tessarine.team.Utils;

import static org.junit.jupiter.api.Assertions.assertEquals;

import org.junit.jupiter.api.Test;

class ConcurrencyTest {
    @Test
    void manyThreadsGiveTheOneThreadResultsWithoutGrowingMemory() throws Exception {
        // A fixed, pre-touched Java heap: resident growth then tells native
        // memory, not the collector's choices.
        ChildJvm.Result r = ChildJvm.run(ConcurrencyMain.class, false,
                "-Xms256m", "-Xmx256m", "-XX:+AlwaysPreTouch", "-XX:+UseSerialGC");
        assertEquals(0, r.status(), r.stderr());
    }
}
