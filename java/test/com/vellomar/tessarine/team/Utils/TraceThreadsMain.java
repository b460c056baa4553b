package com.vellomar.tessarine.team.Utils;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

/**
 * THREADS threads start together and make CALLS address calls each, printing
 * nothing themselves, so that standard output holds nothing but the calls'
 * traces. Exit status 0 when every call returned a line.
 */
public final class TraceThreadsMain {
    static final int THREADS = 8;
    static final int CALLS = 400;

    public static void main(String[] args) throws Exception {
        String[][] addresses = ConcurrencyMain.ADDRESSES;
        ExecutorService pool = Executors.newFixedThreadPool(THREADS);
        CountDownLatch start = new CountDownLatch(1);
        List<Future<String>> results = new ArrayList<>();
        for (int t = 0; t < THREADS; t++) {
            final int offset = t;
            results.add(pool.submit(() -> {
                start.await();
                for (int k = 0; k < CALLS; k++) {
                    String[] a = addresses[(k + offset) % addresses.length];
                    String got = TessarineAddressJNI.GoogleMapAddress(a[0], a[1], a[2], a[3], a[4]);
                    if (got == null) return "call " + k + " on thread " + offset + " gave null";
                }
                return null;
            }));
        }
        start.countDown();
        for (Future<String> f : results) {
            String failure = f.get();
            if (failure != null) {
                System.err.println(failure);
                System.exit(2);
            }
        }
        pool.shutdown();
        System.exit(0);
    }
}
