#!/usr/bin/env python3
"""zquad with a non-blocking standard output read slowly, or a non-blocking
standard input fed slowly: nothing may be lost. Prints the number of result
lines and zquad's status."""
import os
import subprocess
import sys
import threading
import time

zquad, side, equations = sys.argv[1], sys.argv[2], int(sys.argv[3])
text = "".join("1\n-3\n2\n\n" for _ in range(equations)).encode()

if side == "output":
    read_end, write_end = os.pipe()
    os.set_blocking(write_end, False)
    process = subprocess.Popen([zquad], stdin=subprocess.PIPE, stdout=write_end, stderr=subprocess.PIPE)
    os.close(write_end)
    feeder = threading.Thread(target=lambda: (process.stdin.write(text), process.stdin.close()))
    feeder.start()
    received = bytearray()
    while True:
        time.sleep(0.002)  # a slow reader: the pipe fills, and writes would block
        chunk = os.read(read_end, 4096)
        if not chunk:
            break
        received += chunk
    feeder.join()
else:
    read_end, write_end = os.pipe()
    os.set_blocking(read_end, False)
    process = subprocess.Popen([zquad], stdin=read_end, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    os.close(read_end)
    def feed():
        for i in range(0, len(text), 7):
            os.write(write_end, text[i:i + 7])
            time.sleep(0.001)
        os.close(write_end)
    feeder = threading.Thread(target=feed)
    feeder.start()
    received = process.stdout.read()
    feeder.join()

status = process.wait()
errors = process.stderr.read().decode(errors="replace").strip()
print(received.count(b"The equation has two solutions: z1 = 1, z2 = 2"), status, errors)
