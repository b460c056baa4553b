package com.vellomar.tessarine.team.Utils;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

/**
 * 8 threads x 20,000 mixed calls to both libraries must give the one-thread
 * results, and the resident memory must not grow beyond noise. Runs in its own
 * JVM (standard output discarded: every address call prints its progress);
 * exit status 0 means success, the reason for a failure goes to stderr.
 */
public final class ConcurrencyMain {
    static final int THREADS = 8;
    static final int CALLS = 20_000;
    static final long RSS_GROWTH_LIMIT_KB = 32 * 1024;

    static final String[][] ADDRESSES = {
        {"서울特別市 中區 明洞 1-2", "서울", "", "04536", "KR"},
        {"大阪市北区梅田1番地の3", "大阪", "", "", "JP"},
        {"台北市信義路五段7號3樓", "台北", "", "", "TW"},
        {"1600 Amphitheatre Pkwy Suite 5", "Mountain View", "CA", "94043", "US"},
        {"12 rue de la Paix, 3e étage", "Paris", "", "75002", "FR"},
        {"Hauptstraße 5, 2. OG", "Berlin", "", "10115", "DE"},
        {"", "", "", "", ""},
        {null, "City", null, null, "ZZ"},
    };

    static Object call(int i) throws Exception {
        if (i % 3 == 2) {
            byte[] data = ("payload " + i).getBytes();
            byte[] dst = new byte[data.length + 2];
            int n = EasyEncoderJNI.UrlEasyEncodeEx_Bin(data, data.length, dst);
            char[] key = {'k', (char) ('a' + i % 7)};
            byte[] response = ScramblerPeer.serverResponse(data, key);
            byte[] plain = EasyEncoderJNI.ServerEasyDecodeEx_Bin(null, response, response.length, key);
            return n + ":" + Arrays.toString(dst) + ":" + Arrays.toString(plain);
        }
        String[] a = ADDRESSES[i % ADDRESSES.length];
        return TessarineAddressJNI.GoogleMapAddress(a[0], a[1], a[2], a[3], a[4]);
    }

    static long rssKb() throws Exception {
        for (String line : Files.readAllLines(Path.of("/proc/self/status"))) {
            if (line.startsWith("VmRSS:")) return Long.parseLong(line.replaceAll("[^0-9]", ""));
        }
        throw new IllegalStateException("no VmRSS");
    }

    public static void main(String[] args) throws Exception {
        int kinds = ADDRESSES.length * 3;
        List<Object> expected = new ArrayList<>();
        for (int i = 0; i < kinds; i++) expected.add(call(i));

        // Warm-up on every thread: thread stacks, compiled code and the
        // libraries' first use are in place before the measurement.
        ExecutorService pool = Executors.newFixedThreadPool(THREADS);
        List<Future<?>> warmUp = new ArrayList<>();
        for (int t = 0; t < THREADS; t++) {
            warmUp.add(pool.submit(() -> {
                for (int i = 0; i < 2_000; i++) call(i);
                return null;
            }));
        }
        for (Future<?> f : warmUp) f.get();
        System.gc();
        long before = rssKb();

        List<Future<String>> results = new ArrayList<>();
        for (int t = 0; t < THREADS; t++) {
            final int offset = t;
            results.add(pool.submit(() -> {
                for (int k = 0; k < CALLS; k++) {
                    int i = (k + offset) % kinds;
                    Object got = call(i);
                    if (!got.equals(expected.get(i))) return "call kind " + i + " gave " + got;
                }
                return null;
            }));
        }
        for (Future<String> f : results) {
            String failure = f.get();
            if (failure != null) {
                System.err.println(failure);
                System.exit(2);
            }
        }
        pool.shutdown();
        System.gc();
        long growth = rssKb() - before;
        System.err.println("resident memory growth: " + growth + " kB");
        if (growth > RSS_GROWTH_LIMIT_KB) {
            System.err.println("resident memory grew by more than " + RSS_GROWTH_LIMIT_KB + " kB");
            System.exit(3);
        }
        System.exit(0);
    }
}
