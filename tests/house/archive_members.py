"""Prints every member of a .deb (its ar members, then the entries of each
tar inside) or of a .zip as `MTIME NAME`, in archive order, with the exact
time stamps that dpkg-deb -c and unzip -l round to the minute."""
import sys
import tarfile
import zipfile
import calendar


def ar_members(data):
    if data[:8] != b"!<arch>\n":
        sys.exit("not an ar archive")
    at = 8
    while at < len(data):
        header = data[at:at + 60]
        name = header[:16].decode().strip().rstrip("/")
        mtime = int(header[16:28].decode())
        size = int(header[48:58].decode())
        yield name, mtime, data[at + 60:at + 60 + size]
        at += 60 + size + (size & 1)


def main(path):
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            for info in archive.infolist():
                print(calendar.timegm(info.date_time + (0, 0, 0)), info.filename)
        return
    with open(path, "rb") as deb:
        data = deb.read()
    for name, mtime, body in ar_members(data):
        print(mtime, name)
        if ".tar" in name:
            import io
            with tarfile.open(fileobj=io.BytesIO(body), mode="r:*") as tar:
                for entry in tar.getmembers():
                    print(entry.mtime, name + ":" + entry.name)


main(sys.argv[1])
