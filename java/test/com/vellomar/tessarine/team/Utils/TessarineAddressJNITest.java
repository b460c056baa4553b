package com.vellomar.tessarine.team.Utils;

import static org.junit.jupiter.api.Assertions.*;

import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.api.Test;

class TessarineAddressJNITest {
    private static String map(String street, String city, String state, String zip, String country) {
        return TessarineAddressJNI.GoogleMapAddress(street, city, state, zip, country);
    }

    @Test
    void unknownCountryKeepsTheWholeStreet() {
        assertEquals("12 Somewhere Road, Floor 3", map("12 Somewhere Road, Floor 3", "", "", "", "ZZ"));
        assertEquals("12 Somewhere Road", map("12 Somewhere Road", "", "", "", "us"));
    }

    @Test
    void emptyFieldsAddNoSeparators() {
        assertEquals("", map("", "", "", "", ""));
        assertEquals("B, C", map("", "B", "C", "", ""));
        assertEquals("A, 1", map("A", "", "", "1", ""));
    }

    @Test
    void nullFieldsReadAsEmpty() {
        assertEquals("", map(null, null, null, null, null));
        assertEquals("A, B", map("A", "B", null, null, null));
        assertEquals("City", map(null, "City", null, null, "KR"));
    }

    @Test
    void koreanLineIsConvertedWholeOnlyForUpperCaseCodes() {
        assertEquals("중구", map("", "中區", "", "", "KR"));
        assertEquals("중구, 명동", map("", "中區", "", "明洞", "KP"));
        assertEquals("中區", map("", "中區", "", "", "kr"));
    }

    @Test
    void lineOfExactly1023UnitsComesBackWholeAndLongerLinesAreCut() {
        String street = "x".repeat(1023);
        assertEquals(street, map(street, "", "", "", ""));
        assertEquals(street, map("x".repeat(1000), "x".repeat(100), "", "", "").replace(", ", "xx"));
        assertEquals(1023, map("y".repeat(5000), "z", "", "", "").length());
    }

    @ParameterizedTest(name = "{4}: {0}")
    @CsvSource(delimiter = '|', value = {
        "서울特別市 中區 明洞 1-2 3층|서울|||KR",
        "大阪市北区梅田1番地の3 梅田ビル5F|大阪市||530-0001|JP",
        "台北市信義區信義路五段7號89樓|台北市|||TW",
        "1600 Amphitheatre Pkwy Suite 5|Mountain View|CA|94043|US",
        "12 rue de la Paix, 3e étage|Paris||75002|FR",
        "Hauptstraße 5, 2. OG|Berlin||10115|DE",
    })
    void sameLineAsTheCommandLineProgram(String street, String city, String state, String zip, String country)
            throws Exception {
        String[] f = {street, city, state, zip, country};
        for (int i = 0; i < f.length; i++) if (f[i] == null) f[i] = "";
        assertEquals(Addrtool.run(f), map(f[0], f[1], f[2], f[3], f[4]));
    }

    @Test
    void progressPrintsRunTogetherOnStandardOutputInCallOrder() throws Exception {
        ChildJvm.Result r = ChildJvm.run(StepsMain.class, true);
        assertEquals(0, r.status(), r.stderr());
        String steps = "step 0step 1step 2step 3step 4";
        assertTrue(r.stdout().endsWith(steps + "|java|" + steps + "|end"), r.stdout());
        assertEquals("A, B;C", r.stderr().strip());
    }
}
