package com.vellomar.tessarine.team.Utils;

import static org.junit.jupiter.api.Assertions.assertEquals;

import org.junit.jupiter.api.Test;

class ConcurrencyTest {
    @Test
    void manyThreadsGiveTheOneThreadResultsWithoutGrowingMemory() throws Exception {
        ChildJvm.Result r = ChildJvm.run(ConcurrencyMain.class, false);
        assertEquals(0, r.status(), r.stderr());
    }
}
