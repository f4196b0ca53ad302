#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_corvane_reply in corpus/ beside this script.

Each seed: one byte choosing the response table's row (0 authentication
capability, 1 middle-server setting, 2 printer encryption setting, 3 to 10
the operations nothing calls), then a reply: the loopback device service's
sample replies (tests/sim/corvane/replies) and a few hostile shapes.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
REPLIES = os.path.join(HERE, "..", "..", "tests", "sim", "corvane", "replies")

ROWS = {
    "AppReqGetAuthCapability.xml": 0,
    "AppReqLogin.xml": 0,
    "AppReqLogout.xml": 0,
    "AppReqGetMiddleServerSetting.xml": 1,
    "AppReqGetPrinterEncryptionSetting.xml": 2,
    "DeviceDescription.xml": 3,
}


def write(name, row, reply):
    with open(os.path.join(CORPUS, name), "wb") as f:
        f.write(bytes([row]) + reply)


def main():
    os.makedirs(CORPUS, exist_ok=True)
    for name, row in sorted(ROWS.items()):
        with open(os.path.join(REPLIES, name), "rb") as f:
            write(name.replace(".xml", ""), row, f.read())
    body = b"<s:Envelope><s:Body>%s</s:Body></s:Envelope>"
    servers = b"".join(
        b"<AuthenticationServerInfo_in_AuthCapability><Index>%d</Index>"
        b"<ServerName>s%d</ServerName></AuthenticationServerInfo_in_AuthCapability>" % (i, i)
        for i in range(25))
    write("auth-25-servers", 0, body % (
        b"<m:AppResGetAuthCapability><AuthenticationServerInfoList_in_AuthCapability>"
        b"<ArraySize>25</ArraySize>" + servers +
        b"</AuthenticationServerInfoList_in_AuthCapability></m:AppResGetAuthCapability>"))
    write("error-details", 2, body % (
        b"<s:Fault><detail><ErrorDetails>denied</ErrorDetails></detail></s:Fault>"))
    write("nested", 0, b"<m:AppResGetAuthCapability>" * 300)
    write("permanent-setting", 6, body % (
        b"<m:AppResGetDevicePermanentSetting><AuthSetting><x>1</x></AuthSetting>"
        b"<Print>2</Print></m:AppResGetDevicePermanentSetting>"))


if __name__ == "__main__":
    main()
