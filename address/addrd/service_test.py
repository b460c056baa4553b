#!/usr/bin/env python3
"""addrd as its clients meet it: a server started on port 0, spoken to with
curl, http.client and raw sockets.

    service_test.py ADDRD ADDRNORM BENCH_CORPUS_TSV

Checks every endpoint; the batch endpoint's bytes against
`addrnorm --format jsonl` on the bench corpus (Content-Length, chunked and
HTTP/1.0 uploads); that results flow while the body still arrives; the fault
table (bad bodies, methods, paths, types, tokens, slow headers, clients that
vanish, 500 connections at once, pipelining, SIGTERM with requests in
flight); the access log (JSON, no address text).  Short timeouts keep the run
brief.
"""
import http.client
import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

ADDRD, ADDRNORM, CORPUS = sys.argv[1:4]
TOKEN = "t0ken-for-tests"
# A street that must never reach the access log.
MARKER = "Zzyzx Marker Road 17"
FAILURES = []
MAX_LINE = 4096


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        FAILURES.append(what)


class Server:
    def __init__(self, *args, token=True, listen="127.0.0.1:0"):
        self.err = tempfile.TemporaryFile()
        cmd = [ADDRD, "--listen", listen, *args]
        if token:
            self.tokfile = tempfile.NamedTemporaryFile("w", delete=False)
            self.tokfile.write(TOKEN + "\n")
            self.tokfile.close()
            cmd += ["--token-file", self.tokfile.name]
        self.proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=self.err)
        line = self.proc.stdout.readline().decode().strip()
        host, port = line.rsplit(":", 1)
        self.host, self.port = host, int(port)
        self.address = line

    def auth(self):
        return {"Authorization": "Bearer " + TOKEN}

    def conn(self, timeout=30):
        return http.client.HTTPConnection(self.host, self.port, timeout=timeout)

    def request(self, method, path, body=None, headers=None, timeout=30):
        c = self.conn(timeout)
        h = dict(self.auth())
        h.update(headers or {})
        c.request(method, path, body=body, headers=h)
        r = c.getresponse()
        data = r.read()
        c.close()
        return r.status, r.getheaders(), data

    def sock(self, timeout=10):
        s = socket.create_connection((self.host, self.port), timeout=timeout)
        return s

    def stop(self, sig=signal.SIGTERM, wait=20):
        self.proc.send_signal(sig)
        return self.proc.wait(wait)

    def log(self):
        self.err.seek(0)
        return self.err.read().decode("utf-8", "replace")


def read_all(s):
    chunks = []
    while True:
        try:
            b = s.recv(65536)
        except (ConnectionResetError, socket.timeout):
            break
        if not b:
            break
        chunks.append(b)
    return b"".join(chunks)


def status_of(raw):
    try:
        return int(raw.split(b" ", 2)[1])
    except (IndexError, ValueError):
        return None


def raw_exchange(server, data, timeout=5):
    s = server.sock(timeout)
    s.sendall(data)
    out = read_all(s)
    s.close()
    return out


def corpus_jsonl(path):
    """The bench corpus as JSON Lines, with pass-through members, blank
    lines, malformed lines (some with pass-through), lines over the limit
    and every line end (LF, CR LF, a lone CR) mixed in."""
    lines = []
    with open(path, encoding="utf-8") as f:
        rows = f.read().split("\n")
    names = rows[0].split("\t")
    for i, row in enumerate(rows[1:]):
        if not row:
            continue
        obj = dict(zip(names, row.split("\t")))
        if i % 7 == 0:
            obj["id"] = i
        if i % 11 == 0:
            obj["tags"] = [i, {"n": 1.50}]
        lines.append(json.dumps(obj, ensure_ascii=(i % 2 == 0)))
        if i % 100 == 0:
            lines.append("")
        if i % 250 == 0:
            lines.append('{"street": "unterminated')
        if i % 300 == 0:
            lines.append('{"street":["wrong type"],"id":%d}' % i)
        if i % 500 == 0:
            lines.append('{"street":"%s"}' % ("x" * (MAX_LINE + 10)))
    ends = ["\n"] * 5 + ["\r\n", "\r"]
    return "".join(line + ends[k % len(ends)] for k, line in enumerate(lines)).encode()


def addrnorm_jsonl(body):
    p = subprocess.run([ADDRNORM, "--format", "jsonl", "--quiet", "--max-line-bytes", str(MAX_LINE)],
                       input=body, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return p.stdout


def curl(server, path, body_file, *extra, content_type="application/x-ndjson"):
    cmd = ["curl", "-sS", "--max-time", "60", "-o", "-", "-w", "\n%{http_code}", "-H",
           "Authorization: Bearer " + TOKEN, "-H", "Content-Type: " + content_type,
           "--data-binary", "@" + body_file, *extra, "http://%s%s" % (server.address, path)]
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out, _, code = p.stdout.rpartition(b"\n")
    return int(code or 0), out


def test_endpoints(srv):
    st, _, body = srv.request("GET", "/healthz", headers={"Authorization": ""})
    check(st == 200 and json.loads(body) == {"status": "ok"}, "GET /healthz without token: 200")
    st, _, body = srv.request("GET", "/readyz")
    check(st == 200 and json.loads(body)["status"] == "ready", "GET /readyz: 200 ready")
    st, _, body = srv.request("GET", "/version")
    check(st == 200 and json.loads(body)["name"] == "addrd" and json.loads(body)["version"],
          "GET /version: name and version")
    for path, want in [("/v1/countries/DE?lang=4", {"code": "DE", "language": 4, "name": "Deutschland", "format_id": 3}),
                       ("/v1/countries/de?lang=3", {"code": "DE", "language": 3, "name": "Germany", "format_id": 3}),
                       ("/v1/countries/JP", {"code": "JP", "language": 3, "name": "Japan", "format_id": 4}),
                       ("/v1/countries/GB?lang=1", {"code": "UK", "language": 1, "name": "英國", "format_id": 2}),
                       ("/v1/countries/KR?lang=16", {"code": "KR", "language": 16, "name": "대한민국", "format_id": 5})]:
        st, _, body = srv.request("GET", path)
        check(st == 200 and json.loads(body) == want, "GET %s: %s" % (path, want))
    for path, want in [("/v1/countries/XX", 404), ("/v1/countries/DEU", 404),
                       ("/v1/countries/DE?lang=64", 400), ("/v1/countries/DE?lang=x", 400)]:
        st, _, _ = srv.request("GET", path)
        check(st == want, "GET %s: %d" % (path, want))

    # The single endpoint answers with addrnorm's record, pass-through included.
    single = {"street": "Suite 100, 1600 Main Street", "city": "Springfield", "state": "IL",
              "country": "US", "card": {"id": 12345678901234567890123}}
    text = json.dumps(single).encode()
    st, headers, body = srv.request("POST", "/v1/normalize", text, {"Content-Type": "application/json"})
    want = addrnorm_jsonl(text + b"\n")
    check(st == 200 and body == want, "POST /v1/normalize = addrnorm's record: %r" % body)
    check(dict(headers).get("Content-Type") == "application/json", "single result is application/json")
    pretty = json.dumps(single, indent=2).encode()
    st, _, body = srv.request("POST", "/v1/normalize?language=4", pretty, {"Content-Type": "application/json; charset=utf-8"})
    check(st == 200 and json.loads(body)["country_name"] == "Vereinigte Staaten",
          "POST /v1/normalize?language=4 on pretty-printed JSON: German country name (%r)" % body)

    # Keep-alive: several requests on one connection.
    c = srv.conn()
    socks = set()
    for _ in range(3):
        c.request("GET", "/healthz")
        r = c.getresponse()
        r.read()
        socks.add(id(c.sock))
    check(len(socks) == 1 and r.status == 200, "keep-alive: three requests on one connection")
    c.close()


def test_batch_bytes(srv, work):
    body = corpus_jsonl(CORPUS)
    path = os.path.join(work, "corpus.jsonl")
    with open(path, "wb") as f:
        f.write(body)
    want = addrnorm_jsonl(body)
    check(want.count(b"\n") > 2400, "addrnorm answered the corpus (%d lines)" % want.count(b"\n"))
    code, got = curl(srv, "/v1/normalize/batch", path)
    check(code == 200 and got == want, "batch (Content-Length) = addrnorm --format jsonl, byte for byte")
    code, got = curl(srv, "/v1/normalize/batch", path, "-H", "Transfer-Encoding: chunked")
    check(code == 200 and got == want, "batch (chunked request body) = addrnorm, byte for byte")
    code, got = curl(srv, "/v1/normalize/batch", path, "--http1.0")
    check(code == 200 and got == want, "batch over HTTP/1.0 (body to the close) = addrnorm, byte for byte")
    code, got = curl(srv, "/v1/normalize/batch?language=16", path)
    want16 = subprocess.run([ADDRNORM, "--format", "jsonl", "--quiet", "--max-line-bytes", str(MAX_LINE),
                             "--language", "16"], input=body, stdout=subprocess.PIPE).stdout
    check(code == 200 and got == want16, "batch ?language=16 = addrnorm --language 16")
    empty = os.path.join(work, "empty.jsonl")
    open(empty, "wb").close()
    code, got = curl(srv, "/v1/normalize/batch", empty)
    check(code == 200 and got == b"", "empty batch: 200, empty body")


def test_streaming(srv):
    """The first result comes back before the body is finished."""
    s = srv.sock(10)
    s.sendall(("POST /v1/normalize/batch HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer %s\r\n"
               "Content-Type: application/x-ndjson\r\nTransfer-Encoding: chunked\r\n\r\n" % TOKEN).encode())
    line = ('{"street":"%s","country":"US"}\n' % MARKER).encode()
    s.sendall(b"%x\r\n%s\r\n" % (len(line), line))
    got = b""
    deadline = time.time() + 5
    while b'"line":' not in got and time.time() < deadline:
        got += s.recv(65536)
    check(b'"line":' in got and got.startswith(b"HTTP/1.1 200"),
          "batch: the first result arrives while the body is still open")
    s.sendall(b"%x\r\n%s\r\n0\r\n\r\n" % (len(line), line))
    s.settimeout(5)
    while not got.endswith(b"0\r\n\r\n"):
        b = s.recv(65536)
        if not b:
            break
        got += b
    check(got.count(b'"line":') == 2 and got.endswith(b"0\r\n\r\n"),
          "batch: the second result and the last chunk follow the end of the body")
    s.close()


def test_split_final_chunk(srv):
    """The last chunk of a body arriving a byte or two at a time."""
    for pieces in ([b"0\r\n", b"\r", b"\n"], [b"0", b"\r\n\r", b"\n"], [b"0\r\nz", b": 1\r\n", b"\r\n"]):
        s = srv.sock(5)
        s.sendall(("POST /v1/normalize/batch HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer %s\r\n"
                   "Content-Type: application/x-ndjson\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                   "1e\r\n{\"street\":\"a\",\"country\":\"US\"}\n\r\n" % TOKEN).encode())
        for p in pieces:
            time.sleep(0.1)
            s.sendall(p)
        out = read_all(s)
        s.close()
        check(out.startswith(b"HTTP/1.1 200") and out.endswith(b"0\r\n\r\n") and srv.proc.poll() is None,
              "final chunk in pieces %r: answered, server alive" % pieces)


def fault_table(srv):
    auth = "Authorization: Bearer %s\r\n" % TOKEN

    def post(path, ctype, body, extra=""):
        return ("POST %s HTTP/1.1\r\nHost: x\r\n%sContent-Type: %s\r\nContent-Length: %d\r\n%s"
                "Connection: close\r\n\r\n" % (path, auth, ctype, len(body), extra)).encode() + body

    def chunked(path, ctype, body):
        return ("POST %s HTTP/1.1\r\nHost: x\r\n%sContent-Type: %s\r\nTransfer-Encoding: chunked\r\n"
                "Connection: close\r\n\r\n" % (path, auth, ctype)).encode() + \
            b"%x\r\n%s\r\n0\r\n\r\n" % (len(body), body)

    def get(path, headers=auth):
        return ("GET %s HTTP/1.1\r\nHost: x\r\n%sConnection: close\r\n\r\n" % (path, headers)).encode()

    J = "application/json"
    N = "application/x-ndjson"
    cases = [
        ("malformed JSON", post("/v1/normalize", J, b'{"street": '), 400, b"bad JSON"),
        ("not an object", post("/v1/normalize", J, b'["street"]'), 400, b"error"),
        ("invalid UTF-8", post("/v1/normalize", J, b'{"street":"\xff\xfe"}'), 400, b"error"),
        ("empty body", post("/v1/normalize", J, b""), 400, b"error"),
        ("oversize body", post("/v1/normalize", J, b'{"street":"' + b"a" * 5000 + b'"}'), 413, b"4096"),
        ("oversize chunked body", chunked("/v1/normalize", J, b'{"street":"' + b"a" * 5000 + b'"}'), 413, b"4096"),
        ("wrong method", get("/v1/normalize"), 405, b"POST"),
        ("wrong method on batch", get("/v1/normalize/batch"), 405, b"POST"),
        ("POST to a GET route", post("/version", J, b"{}"), 405, b"GET"),
        ("wrong path", get("/v1/normalise"), 404, b"error"),
        ("path below a route", get("/v1/countries/DE/x"), 404, b"error"),
        ("wrong content type", post("/v1/normalize", "text/plain", b"{}"), 415, b"application/json"),
        ("batch sent as JSON", post("/v1/normalize/batch", J, b"{}\n"), 415, b"x-ndjson"),
        ("no content type", post("/v1/normalize", "", b"{}").replace(b"Content-Type: \r\n", b""), 415, b"error"),
        ("missing token", get("/version", ""), 401, b"missing"),
        ("wrong token", get("/version", "Authorization: Bearer %sx\r\n" % TOKEN), 401, b"wrong"),
        ("token of another scheme", get("/metrics", "Authorization: Basic %s\r\n" % TOKEN), 401, b"wrong"),
        ("POST without length", ("POST /v1/normalize HTTP/1.1\r\nHost: x\r\n%sContent-Type: %s\r\n"
                                 "Connection: close\r\n\r\n" % (auth, J)).encode(), 411, b"Content-Length"),
        ("UTF-16 batch", post("/v1/normalize/batch", N, '{"street":"a"}\n'.encode("utf-16")), 415, b"UTF-16"),
        ("bad query value", post("/v1/normalize/batch?english=maybe", N, b"{}\n"), 400, b"english"),
        ("malformed request line", b"GARBAGE\r\n\r\n", 400, b"malformed"),
        ("header too large", ("GET /healthz HTTP/1.1\r\nX: %s\r\n\r\n" % ("a" * 20000)).encode(), 431, b"large"),
        ("bad chunk size", ("POST /v1/normalize/batch HTTP/1.1\r\nHost: x\r\n%sContent-Type: %s\r\n"
                            "Transfer-Encoding: chunked\r\n\r\nzz\r\n" % (auth, N)).encode(), 400, b"malformed"),
    ]
    for name, data, want, text in cases:
        out = raw_exchange(srv, data)
        head, _, body = out.partition(b"\r\n\r\n")
        ok = status_of(out) == want and text in body
        try:
            json.loads(body.split(b"\r\n")[-1] if b"chunked" in head else body)
        except ValueError:
            ok = False
        check(ok, "fault %-26s -> %d %r" % (name, want, out[:60] + b"..." + body[-80:]))


def test_malformed_lines_in_batch(srv):
    body = b'{"street":"a","country":"US"}\n{"street":\n\xff\xfe\n\n{"city":"\xc3\xa9"}\n'
    st, _, got = srv.request("POST", "/v1/normalize/batch", body, {"Content-Type": "application/x-ndjson"})
    check(st == 200 and got == addrnorm_jsonl(body), "batch with malformed and invalid UTF-8 lines = addrnorm")


def test_slow_header(srv):
    """Headers one byte a second: answered 408 after --header-timeout while
    the others are served."""
    s = srv.sock(15)
    request = b"GET /healthz HTTP/1.1\r\nHost: x\r\nX-Slow: " + b"a" * 100
    done = {}

    def slow():
        start = time.time()
        try:
            for i in range(len(request)):
                s.sendall(request[i:i + 1])
                time.sleep(1)
                if time.time() - start > 12:
                    break
        except OSError:
            pass
        done["t"] = time.time() - start

    t = threading.Thread(target=slow)
    t.start()
    served = []
    for _ in range(10):
        start = time.time()
        st, _, _ = srv.request("GET", "/healthz", timeout=5)
        served.append((st, time.time() - start))
        time.sleep(0.1)
    out = read_all(s)
    t.join()
    check(all(st == 200 and dt < 1.5 for st, dt in served), "others served while a header trickles in")
    check(status_of(out) == 408 and done["t"] < 8, "header one byte a second: 408 after the header timeout (%r)" % out[:40])
    s.close()


def test_vanishing_clients(srv):
    # Gone in the middle of a body.
    s = srv.sock()
    s.sendall(("POST /v1/normalize/batch HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer %s\r\n"
               "Content-Type: application/x-ndjson\r\nContent-Length: 1000000\r\n\r\n" % TOKEN).encode())
    s.sendall(b'{"street":"a","country":"US"}\n' * 100)
    s.close()
    # Gone while the results stream back, without reading them.
    s = srv.sock()
    body = b'{"street":"1600 Main Street","country":"US"}\n' * 50000
    s.sendall(("POST /v1/normalize/batch HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer %s\r\n"
               "Content-Type: application/x-ndjson\r\nTransfer-Encoding: chunked\r\n\r\n" % TOKEN).encode())
    s.sendall(b"%x\r\n%s\r\n" % (len(body) // 2, body[:len(body) // 2]))
    s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\x01\x00\x00\x00\x00\x00\x00\x00")
    s.close()
    time.sleep(0.5)
    st, _, _ = srv.request("GET", "/healthz")
    check(st == 200 and srv.proc.poll() is None, "clients vanishing mid-body and mid-response: the server goes on")
    deadline = time.time() + 5
    while time.time() < deadline:
        _, _, m = srv.request("GET", "/metrics")
        if b"addrd_open_connections 1\n" in m:
            break
        time.sleep(0.2)
    check(b"addrd_open_connections 1\n" in m, "their connections are closed (open connections back to 1)")


def test_many_connections(srv, limit):
    n = 500
    socks = []
    for _ in range(n):
        socks.append(socket.create_connection((srv.host, srv.port), timeout=10))
    time.sleep(0.5)
    for s in socks:
        try:
            s.sendall(b"GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n")
        except OSError:
            pass
    statuses = {}
    for s in socks:
        try:
            head = s.recv(4096)
        except (OSError, socket.timeout):
            head = b""
        st = status_of(head)
        statuses[st] = statuses.get(st, 0) + 1
    # A connection of the tests before may still be closing: one slot less.
    served = statuses.get(200, 0)
    check(limit - 1 <= served <= limit and statuses.get(503, 0) + statuses.get(None, 0) == n - served
          and statuses.get(503, 0) > 0,
          "500 connections at once: %d served, the rest 503 (%r)" % (limit, statuses))
    for s in socks:
        s.close()
    time.sleep(0.5)
    st, _, _ = srv.request("GET", "/healthz")
    check(st == 200, "after they close, a new client is served")
    _, _, m = srv.request("GET", "/metrics")
    check(b"addrd_refused_connections_total" in m and b"addrd_refused_connections_total 0\n" not in m,
          "refused connections are counted")


def test_pipelining(srv):
    body = json.dumps({"street": "1600 Main Street", "country": "US"}).encode()
    data = (("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n"
             "POST /v1/normalize HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer %s\r\n"
             "Content-Type: application/json\r\nContent-Length: %d\r\n\r\n" % (TOKEN, len(body))).encode() + body +
            ("GET /v1/countries/FR HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer %s\r\n\r\n"
             "GET /version HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer %s\r\nConnection: close\r\n\r\n"
             % (TOKEN, TOKEN)).encode())
    out = raw_exchange(srv, data)
    parts = out.split(b"HTTP/1.1 ")
    ok = len(parts) == 5 and all(p.startswith(b"200") for p in parts[1:])
    ok = ok and b'"status":"ok"' in parts[1] and b"1600 Main Street" in parts[2] and b'"France"' in parts[3] \
        and b'"addrd"' in parts[4]
    check(ok, "four pipelined requests in one write: four answers in order")


def test_http10(srv):
    out = raw_exchange(srv, b"GET /healthz HTTP/1.0\r\n\r\n")
    check(out.startswith(b"HTTP/1.0 200") and out.endswith(b'{"status":"ok"}\n'),
          "HTTP/1.0 request: HTTP/1.0 answer, connection closed")
    s = srv.sock()
    s.sendall(b"GET /healthz HTTP/1.0\r\nConnection: keep-alive\r\n\r\n")
    time.sleep(0.3)
    s.sendall(b"GET /healthz HTTP/1.0\r\n\r\n")
    out = read_all(s)
    check(out.count(b"HTTP/1.0 200") == 2, "HTTP/1.0 keep-alive: two answers on one connection")


def test_access_log(srv):
    lines = [l for l in srv.log().splitlines() if l.startswith("{")]
    try:
        records = [json.loads(l) for l in lines]
    except ValueError:
        records = []
    check(len(records) > 20 and all({"method", "route", "status", "bytes_in", "bytes_out", "duration_ms",
                                     "addresses"} <= set(r) for r in records),
          "access log: one JSON object per request (%d)" % len(records))
    log = srv.log()
    check(MARKER not in log and "Springfield" not in log and "Deutschland" not in log,
          "access log holds no address text")
    batch = [r for r in records if r["route"] == "/v1/normalize/batch" and r["status"] == 200]
    check(any(r["addresses"] >= 2400 and r["malformed"] > 0 for r in batch),
          "access log counts a batch's addresses and malformed lines (%r)" % batch[:3])


def test_metrics(srv):
    # The connections of the test before may still be finishing (slowly under
    # the sanitizers): the gauge must come back to this request alone.
    deadline = time.monotonic() + 10
    while True:
        st, headers, m = srv.request("GET", "/metrics")
        text = m.decode()
        if "addrd_requests_in_flight 1\n" in text or time.monotonic() > deadline:
            break
        time.sleep(0.1)
    want = ['addrd_requests_total{route="/v1/normalize",status="200"}',
            'addrd_requests_total{route="/v1/normalize",status="400"}',
            'addrd_requests_total{route="unmatched",status="404"}',
            "addrd_addresses_total", "addrd_malformed_lines_total",
            'addrd_request_duration_seconds_bucket{route="/v1/normalize/batch",le="+Inf"}',
            "addrd_requests_in_flight 1", "addrd_open_connections"]
    missing = [w for w in want if w not in text]
    check(st == 200 and not missing and dict(headers)["Content-Type"].startswith("text/plain"),
          "GET /metrics: Prometheus text with the counters (missing: %r)" % missing)
    addresses = int(text.split("\naddrd_addresses_total ")[1].split()[0])
    check(addresses > 4 * 2400, "addresses counted (%d)" % addresses)


def test_drain(work):
    """SIGTERM with requests in flight: they complete, new connections are
    refused, exit 0."""
    srv = Server("--drain-seconds", "10", "--body-timeout", "5", token=False)
    s = srv.sock(10)
    s.sendall(b"POST /v1/normalize/batch HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-ndjson\r\n"
              b"Transfer-Encoding: chunked\r\n\r\n")
    line = b'{"street":"1600 Main Street","country":"US"}\n'
    s.sendall(b"%x\r\n%s\r\n" % (len(line), line))
    idle = srv.sock(10)  # an idle keep-alive connection: closed at once
    idle.sendall(b"GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n")
    idle.recv(4096)
    time.sleep(0.3)
    srv.proc.send_signal(signal.SIGTERM)
    time.sleep(0.5)
    idle.settimeout(2)
    try:
        closed = idle.recv(4096) == b""
    except ConnectionResetError:
        closed = True
    except socket.timeout:
        closed = False
    check(closed, "drain: an idle kept-alive connection is closed")
    try:
        srv.sock(2).close()
        refused = False
    except OSError:
        refused = True
    check(refused, "drain: new connections are refused")
    for _ in range(4):
        s.sendall(b"%x\r\n%s\r\n" % (len(line), line))
        time.sleep(0.3)
    s.sendall(b"0\r\n\r\n")
    out = read_all(s)
    # read_all returned: the server closed the connection after the answer.
    check(out.startswith(b"HTTP/1.1 200") and out.count(b"1600 Main Street") == 5 and out.endswith(b"0\r\n\r\n"),
          "drain: the batch in flight completes with all five results (%r)" % out[-200:])
    rc = srv.proc.wait(15)
    check(rc == 0, "drain: exit status 0 (%r)" % rc)


def test_refusals():
    p = subprocess.run([ADDRD, "--listen", "0.0.0.0:0"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10)
    check(p.returncode == 2 and b"--token-file" in p.stderr and p.stdout == b"",
          "a non-loopback address without a token is refused")
    srv = Server("--allow-unauthenticated", token=False, listen="0.0.0.0:0")
    st, _, _ = srv.request("GET", "/version", headers={"Authorization": ""})
    check(st == 200 and srv.stop() == 0, "--allow-unauthenticated serves it")
    for args in (["--listen", "nohost"], ["--listen", "127.0.0.1:99999"], ["--token-file", "/nonexistent"],
                 ["--max-connections", "0"]):
        p = subprocess.run([ADDRD, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10)
        check(p.returncode == 2 and p.stderr, "bad option %r: exit 2 with a reason" % args)
    with tempfile.NamedTemporaryFile("w") as f:
        f.write("\n \n")
        f.flush()
        p = subprocess.run([ADDRD, "--token-file", f.name], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10)
        check(p.returncode == 2 and b"no token" in p.stderr, "an empty token file is refused")


def main():
    limit = 50
    srv = Server("--threads", "2", "--header-timeout", "2", "--body-timeout", "3", "--idle-timeout", "10",
                 "--max-body-bytes", "4096", "--max-line-bytes", str(MAX_LINE),
                 "--max-connections", str(limit), "--drain-seconds", "10")
    with tempfile.TemporaryDirectory() as work:
        try:
            test_endpoints(srv)
            test_batch_bytes(srv, work)
            test_streaming(srv)
            test_split_final_chunk(srv)
            fault_table(srv)
            test_malformed_lines_in_batch(srv)
            test_pipelining(srv)
            test_http10(srv)
            test_slow_header(srv)
            test_vanishing_clients(srv)
            test_many_connections(srv, limit)
            test_metrics(srv)
            test_access_log(srv)
            rc = srv.stop()
            check(rc == 0, "SIGTERM on an idle server: exit 0")
        finally:
            if srv.proc.poll() is None:
                srv.proc.kill()
        test_drain(work)
        test_refusals()
    if FAILURES:
        print("%d failed:\n  %s" % (len(FAILURES), "\n  ".join(FAILURES)))
        sys.exit(1)
    print("all passed")


if __name__ == "__main__":
    main()
