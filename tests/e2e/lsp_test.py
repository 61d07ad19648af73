#!/usr/bin/env python3
"""lorvenfmt --lsp through pipes, as an editor speaks to it.

Usage: lsp_test.py LORVENFMT. Starts the server in a scratch directory
holding a lorven.toml, and checks its answers against lorvenfmt --stdout
of the same text.
"""
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse

LORVENFMT = os.path.abspath(sys.argv[1])
failures = []


def check(what, ok, detail=""):
    if not ok:
        failures.append(what + (": " + detail if detail else ""))


class Client:
    """Frames requests, reads the server's messages, keeps its log."""

    def __init__(self, cwd):
        self.proc = subprocess.Popen([LORVENFMT, "--lsp"], cwd=cwd, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.next_id = 0
        self.logs = []

    def send_raw(self, data):
        self.proc.stdin.write(data)
        self.proc.stdin.flush()

    def send(self, message):
        body = json.dumps(message).encode("utf-8")
        self.send_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)

    def read(self):
        length = None
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise EOFError("the server closed its output")
            if line == b"\r\n":
                break
            name, _, value = line.decode("ascii").partition(":")
            if name.lower() == "content-length":
                length = int(value)
        return json.loads(self.proc.stdout.read(length).decode("utf-8"))

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def request(self, method, params):
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": self.next_id, "method": method, "params": params})
        return self.answer()

    def answer(self):
        """The next response; log messages on the way are kept."""
        while True:
            message = self.read()
            if message.get("method") == "window/logMessage":
                self.logs.append(message["params"])
            else:
                return message


def stdout_of(path, text):
    run = subprocess.run([LORVENFMT, "--stdout", "-q", path], capture_output=True)
    check("lorvenfmt --stdout " + path, run.returncode == 0, run.stderr.decode())
    return run.stdout.decode("utf-8")


def apply_edits(text, edits):
    """The text after whole-document edits: positions in UTF-16 units."""
    lines = text.split("\n")
    for edit in edits:
        end = edit["range"]["end"]
        check("an edit starts at 0:0", edit["range"]["start"] == {"line": 0, "character": 0})
        check("an edit ends at the end", end["line"] == len(lines) - 1, str(end))
        last = lines[-1].encode("utf-16-le")
        check("the end's character counts UTF-16 units", end["character"] == len(last) // 2, str(end))
        text = edit["newText"]
    return text


def main():
    scratch = tempfile.mkdtemp()
    project = os.path.join(scratch, "my project")
    os.mkdir(project)
    with open(os.path.join(project, "lorven.toml"), "w") as f:
        f.write("indent = 2\n")
    # The last line has no line end and characters outside the basic plane.
    source = ("program demo;\nbegin\nwriteln('\u00e9t\u00e9');if x then y:=2;\nwriteln(1);\n"
              "if a then b:=3;\nend. { \U0001F600 }")
    path = os.path.join(project, "demo.pas")
    write(path, source)
    uri = "file://" + urllib.parse.quote(path)
    doc = {"textDocument": {"uri": uri}}

    client = Client(scratch)
    # Before initialize a request is refused, and the server goes on.
    early = client.request("textDocument/formatting", doc)
    check("a request before initialize", early.get("error", {}).get("code") == -32002, str(early))
    init = client.request("initialize", {"processId": None, "rootUri": None, "capabilities": {}})
    caps = init["result"]["capabilities"]
    check("full sync", caps.get("textDocumentSync") == 1, str(caps))
    check("formatting", caps.get("documentFormattingProvider") is True, str(caps))
    check("range formatting", caps.get("documentRangeFormattingProvider") is True, str(caps))
    check("server name", init["result"]["serverInfo"]["name"] == "lorvenfmt", str(init))
    client.notify("initialized", {})
    client.notify("textDocument/didOpen",
                  {"textDocument": {"uri": uri, "languageId": "pascal", "version": 1, "text": source}})

    # The whole document, as lorvenfmt --stdout formats the file there
    # (with the lorven.toml found for its path).
    expected = stdout_of(path, source)
    outside = os.path.join(scratch, "outside.pas")
    write(outside, source)
    check("the settings of the file's directory apply", expected != stdout_of(outside, source))
    whole = client.request("textDocument/formatting", dict(doc, options={"tabSize": 4, "insertSpaces": True}))
    edits = whole.get("result")
    check("formatting gives one edit", isinstance(edits, list) and len(edits) == 1, str(whole))
    if edits:
        check("the edit is lorvenfmt --stdout's text", apply_edits(source, edits) == expected,
              repr(edits[0]["newText"]) + " != " + repr(expected))

    # Lines 3 to 4 (0-based 2 to 3; the range ends at the start of line 4,
    # 0-based, which is left out): only those change, as --lines formats them.
    ranged = client.request("textDocument/rangeFormatting", dict(doc, range={
        "start": {"line": 2, "character": 0}, "end": {"line": 4, "character": 0}}))
    edits = ranged.get("result")
    check("range formatting gives one edit", isinstance(edits, list) and len(edits) == 1, str(ranged))
    if edits:
        got = apply_edits(source, edits)
        run = subprocess.run([LORVENFMT, "--stdout", "-q", "--lines", "3:4", path], capture_output=True)
        check("the range is --lines 3:4", got == run.stdout.decode("utf-8"), repr(got))
        old, new = source.split("\n"), got.split("\n")
        check("lines outside the range are kept", old[:2] == new[:2] and old[4:] == new[4:], repr(got))
        check("lines inside the range change", old[2:4] != new[2:4], repr(got))

    # Formatted text comes back as no edit at all.
    client.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 2},
                                             "contentChanges": [{"text": "stale"}, {"text": expected}]})
    again = client.request("textDocument/formatting", doc)
    check("formatted text gives no edit", again.get("result") == [], str(again))

    # Malformed messages get their errors, and the server goes on.
    client.send_raw(b"Content-Length: x\r\n\r\n")
    check("a bad header", client.answer().get("error", {}).get("code") == -32700)
    client.send_raw(b"Content-Length: 5\r\n\r\n{oops")
    check("bad JSON", client.answer().get("error", {}).get("code") == -32700)
    client.send({"jsonrpc": "2.0", "id": 99, "params": {}})
    bad = client.answer()
    check("no method", bad.get("error", {}).get("code") == -32600 and bad.get("id") == 99, str(bad))
    client.send({"jsonrpc": 2, "id": "seven", "method": "shutdown"})
    bad = client.answer()
    check("a version of another type", bad.get("error", {}).get("code") == -32600 and bad.get("id") == "seven",
          str(bad))
    client.send_raw(b"Content-Length: 2\r\n\r\n[]")
    check("no object", client.answer().get("error", {}).get("code") == -32600)
    client.send({"jsonrpc": "2.0", "id": 5, "result": None})  # a response: ignored
    unknown = client.request("textDocument/hover", doc)
    check("an unknown request", unknown.get("error", {}).get("code") == -32601, str(unknown))
    client.notify("$/unknownNotification", {})
    missing = client.request("textDocument/formatting", {"textDocument": {"uri": "file:///not/open.pas"}})
    check("a document not open", missing.get("error", {}).get("code") == -32602, str(missing))
    noparams = client.request("textDocument/rangeFormatting", doc)
    check("a range missing", noparams.get("error", {}).get("code") == -32602, str(noparams))

    backwards = client.request("textDocument/rangeFormatting", dict(doc, range={
        "start": {"line": 3, "character": 0}, "end": {"line": 1, "character": 0}}))
    check("a range that ends before it starts", backwards.get("error", {}).get("code") == -32602, str(backwards))

    # A wrong lorven.toml for the document: no edit, the error logged.
    broken = os.path.join(scratch, "broken")
    os.mkdir(broken)
    write(os.path.join(broken, "lorven.toml"), "indent = \"deep\"\n")
    broken_uri = "file://" + urllib.parse.quote(os.path.join(broken, "b.pas"))
    client.notify("textDocument/didOpen",
                  {"textDocument": {"uri": broken_uri, "languageId": "pascal", "version": 1, "text": source}})
    client.logs.clear()
    refused = client.request("textDocument/formatting", {"textDocument": {"uri": broken_uri}})
    check("wrong settings give no edit", "result" in refused and refused["result"] is None, str(refused))
    check("wrong settings are logged as an error",
          any(log["type"] == 1 and "lorven.toml:1:" in log["message"] for log in client.logs), str(client.logs))

    # A warning of the run is logged, not written as text.
    client.notify("textDocument/didOpen",
                  {"textDocument": {"uri": uri, "languageId": "pascal", "version": 3, "text": "end;\nend;\n"}})
    client.request("textDocument/formatting", doc)
    check("a warning is logged as one", any(log["type"] == 2 for log in client.logs), str(client.logs))
    client.notify("textDocument/didClose", doc)
    closed = client.request("textDocument/formatting", doc)
    check("a closed document", closed.get("error", {}).get("code") == -32602, str(closed))

    shutdown = client.request("shutdown", None)
    check("shutdown", "result" in shutdown and shutdown["result"] is None, str(shutdown))
    client.notify("exit", None)
    check("exit after shutdown", client.proc.wait(timeout=30) == 0, client.proc.stderr.read().decode())
    check("nothing after the messages", client.proc.stdout.read() == b"")

    # Exit without shutdown is status 1.
    second = Client(scratch)
    second.notify("exit", None)
    check("exit without shutdown", second.proc.wait(timeout=30) == 1)

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    sys.exit(main())
