#!/usr/bin/env python3
"""addrd's rows of scripts/bench, in one run beside addrnorm on the same
addresses (the bench corpus as JSON Lines):

  1. batch endpoint: addresses per CPU second of the server (wrk posting
     bodies of 1,000 lines over keep-alive) against addrnorm --format jsonl
     --threads 1 on the same lines; the ratio;
  2. single-address requests with keep-alive at 1, 16 and 64 connections
     (wrk): requests per second, p50 and p99 latency, the server's CPU time
     per request;
  3. instructions per single request (callgrind: the difference between a
     run of 3,000 and one of 1,000 requests, so start-up and drain cancel);
  4. the server's resident memory sampled every 5 s over a 60-second run.

    bench_addrd.py ADDRD ADDRNORM CORPUS_TSV WORKDIR [SECONDS]

CPU time is read from /proc (user + system of the server process), so the
client's own work is not counted.  These machines are shared; the figures
are for comparison inside one run.
"""
import http.client
import json
import os
import re
import resource
import signal
import subprocess
import sys
import time

ADDRD, ADDRNORM, CORPUS, WORK = sys.argv[1:5]
SECONDS = int(sys.argv[5]) if len(sys.argv) > 5 else 10
TICK = os.sysconf("SC_CLK_TCK")


def corpus_lines():
    with open(CORPUS, encoding="utf-8") as f:
        rows = f.read().split("\n")
    names = rows[0].split("\t")
    return [json.dumps(dict(zip(names, r.split("\t"))), ensure_ascii=False) for r in rows[1:] if r]


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def start(*extra, prefix=()):
    p = subprocess.Popen([*prefix, ADDRD, "--listen", "127.0.0.1:0", "--threads", "1", "--no-access-log", *extra],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    address = p.stdout.readline().decode().strip()
    return p, address


def stop(p):
    p.send_signal(signal.SIGTERM)
    p.wait(120)


def lua_bytes(s):
    return '"' + "".join("\\%d" % b for b in s.encode()) + '"'


def write_lua(path, content_type, bodies):
    with open(path, "w") as f:
        f.write('wrk.method = "POST"\nwrk.headers["Content-Type"] = "%s"\nbodies = {\n' % content_type)
        for b in bodies:
            f.write("  %s,\n" % lua_bytes(b))
        f.write("}\ni = 0\nrequest = function()\n  i = i % #bodies + 1\n"
                "  return wrk.format(nil, nil, nil, bodies[i])\nend\n")


def wrk(address, path, script, connections, seconds, threads=1):
    out = subprocess.run(["wrk", "-t", str(min(threads, connections)), "-c", str(connections), "-d", "%ds" % seconds,
                          "--latency", "-s", script, "http://%s%s" % (address, path)],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
    m = re.search(r"(\d+) requests in", out)
    requests = int(m.group(1)) if m else 0
    rps = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1)) if "Requests/sec" in out else 0.0
    lat = dict(re.findall(r"^\s+(50|99)%\s+([\d.]+\w+)", out, re.M))
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    return requests, rps, lat.get("50", "?"), lat.get("99", "?"), (int(errors.group(1)) if errors else 0), out


def bench_batch(lines):
    # The same lines for both: enough for a few CPU seconds of addrnorm.
    repeat = max(1, 1000000 // len(lines))
    data = ("\n".join(lines) + "\n") * repeat
    path = os.path.join(WORK, "addrd_corpus.jsonl")
    with open(path, "w", encoding="utf-8") as f:
        f.write(data)
    n = len(lines) * repeat
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(path, "rb") as fin:
        subprocess.run([ADDRNORM, "--format", "jsonl", "--threads", "1", "--quiet"], stdin=fin,
                       stdout=subprocess.DEVNULL, check=False)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    addrnorm_cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    addrnorm_rate = n / addrnorm_cpu

    per_body = 1000
    bodies = ["\n".join(lines[i:i + per_body]) + "\n" for i in range(0, len(lines) - per_body + 1, per_body)]
    script = os.path.join(WORK, "batch.lua")
    write_lua(script, "application/x-ndjson", bodies)
    p, address = start()
    cpu0 = cpu_seconds(p.pid)
    requests, rps, p50, p99, errors, out = wrk(address, "/v1/normalize/batch", script, 4, SECONDS, threads=2)
    cpu = cpu_seconds(p.pid) - cpu0
    stop(p)
    served = requests * per_body
    rate = served / cpu if cpu else 0
    print("batch endpoint (wrk, 4 connections, bodies of %d lines, server on one thread)" % per_body)
    print("  addrnorm --format jsonl --threads 1: %d addresses in %.2f CPU s = %.0f addresses/CPU s"
          % (n, addrnorm_cpu, addrnorm_rate))
    print("  addrd /v1/normalize/batch:           %d addresses in %.2f CPU s = %.0f addresses/CPU s"
          " (%.1f requests/s, p50 %s, p99 %s, %d non-2xx)" % (served, cpu, rate, rps, p50, p99, errors))
    print("  ratio addrd / addrnorm: %.2f (target >= 0.6)" % (rate / addrnorm_rate))


def single_bodies(lines):
    return lines[:500]


def bench_single(lines):
    script = os.path.join(WORK, "single.lua")
    write_lua(script, "application/json", single_bodies(lines))
    print("single-address requests, keep-alive (wrk, %d s each, server on one thread)" % SECONDS)
    print("  %-11s %12s %10s %10s %18s %8s" % ("connections", "requests/s", "p50", "p99", "CPU us/request", "non-2xx"))
    for connections in (1, 16, 64):
        p, address = start("--max-connections", "1024")
        cpu0 = cpu_seconds(p.pid)
        requests, rps, p50, p99, errors, out = wrk(address, "/v1/normalize", script, connections, SECONDS,
                                                   threads=2)
        cpu = cpu_seconds(p.pid) - cpu0
        stop(p)
        print("  %-11d %12.0f %10s %10s %18.1f %8d" % (connections, rps, p50, p99,
                                                      cpu / requests * 1e6 if requests else 0, errors))


def callgrind_run(lines, n):
    out = os.path.join(WORK, "callgrind.addrd.%d" % n)
    p, address = start(prefix=("valgrind", "--tool=callgrind", "--callgrind-out-file=" + out))
    host, port = address.rsplit(":", 1)
    bodies = [b.encode() for b in single_bodies(lines)]
    c = http.client.HTTPConnection(host, int(port), timeout=60)
    for i in range(n):
        c.request("POST", "/v1/normalize", bodies[i % len(bodies)], {"Content-Type": "application/json"})
        c.getresponse().read()
    c.close()
    stop(p)
    with open(out) as f:
        for line in f:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1])
    return 0


def bench_instructions(lines):
    small, large = callgrind_run(lines, 1000), callgrind_run(lines, 3000)
    print("instructions per single request (callgrind, (I(3000) - I(1000)) / 2000, one keep-alive connection): %.0f"
          % ((large - small) / 2000))


def bench_memory(lines):
    script = os.path.join(WORK, "single.lua")
    p, address = start()
    samples = []
    w = subprocess.Popen(["wrk", "-t", "2", "-c", "16", "-d", "60s", "-s", script, "http://%s/v1/normalize" % address],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    for _ in range(12):
        time.sleep(5)
        samples.append(rss_kib(p.pid))
    out = w.communicate()[0]
    stop(p)
    rps = re.search(r"Requests/sec:\s+([\d.]+)", out)
    print("resident memory over 60 s of single requests at 16 connections (KiB, every 5 s; %s requests/s):"
          % (rps.group(1) if rps else "?"))
    print("  " + " ".join(str(s) for s in samples))
    print("  first %d, last %d, max %d KiB" % (samples[0], samples[-1], max(samples)))


def main():
    lines = corpus_lines()
    bench_batch(lines)
    bench_single(lines)
    bench_instructions(lines)
    bench_memory(lines)


if __name__ == "__main__":
    main()
