#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_corvane_certificate in corpus/ beside this script.

Each seed is one certificate in DER, made here with the openssl tool: a plain
self-signed one, one with a 64-byte common name, one with a UTF-8 name, one
whose validity ends past 2049 (GeneralizedTime), one without a common name;
and two bare time texts.
"""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")

CERTS = {
    "printer": ("/CN=printer-a", 365),
    "long-name": ("/CN=" + "n" * 64, 365),
    "utf8-name": ("/O=VELDORA tests/CN=Dr\u00fccker 3", 365),
    "generalized-time": ("/CN=printer-b", 20000),
    "no-common-name": ("/O=No Name", 30),
}


def main():
    os.makedirs(CORPUS, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        key = os.path.join(tmp, "key.pem")
        subprocess.run(["openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout",
                        "-out", key], check=True)
        for name, (subject, days) in sorted(CERTS.items()):
            subprocess.run(["openssl", "req", "-new", "-x509", "-utf8", "-key", key,
                            "-subj", subject, "-days", str(days), "-outform", "DER",
                            "-out", os.path.join(CORPUS, name + ".der")], check=True)
    for name, text in (("utc-time", b"260714093000Z"), ("generalized", b"20260714093000Z")):
        with open(os.path.join(CORPUS, name), "wb") as f:
            f.write(text)


if __name__ == "__main__":
    main()
