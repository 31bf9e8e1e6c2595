"""The work of bench_lang done with Python's json module, so both are timed in the same run.

    python_same_work.py read WORK_FOLDER FILE            read a ".json" file and its cache into rows
    python_same_work.py write WORK_FOLDER FILE OUT       write the translations and the cache back
    python_same_work.py folder WORK_FOLDER LIST_FILE     read every file named in LIST_FILE in turn

Prints the seconds the work took (interpreter start and imports excluded).
"""

import hashlib
import json
import os
import sys
import time


def cache_path(work_folder, path, data):
    digest = hashlib.md5(os.path.normpath(path).encode("utf-8") + data).hexdigest()
    return os.path.join(work_folder, ".vesk", "cache", digest + ".json")


def read_rows(work_folder, path):
    with open(path, "rb") as f:
        data = f.read()
    lang = json.loads(data.decode("utf-8"))
    cache_file = cache_path(work_folder, path, data)
    os.makedirs(os.path.dirname(cache_file), exist_ok=True)
    cache = {}
    if os.path.exists(cache_file):
        with open(cache_file, encoding="utf-8") as f:
            cache = json.load(f)
    else:
        write_atomic(cache_file, "{}")
    rows = []
    for key, value in lang.items():
        entry = cache.get(key)
        rows.append([key, value, entry["trans"] if entry else "", ""])
    return rows, cache_file


def write_atomic(path, text):
    temp = path + ".tmp"
    with open(temp, "w", encoding="utf-8") as f:
        f.write(text)
        f.flush()
        os.fsync(f.fileno())
    os.replace(temp, path)


def write_back(rows, cache_file, out):
    translated = {row[0]: row[2] for row in rows if row[2]}
    write_atomic(out, json.dumps(translated, indent=1, ensure_ascii=False))
    cache = {row[0]: {"ori": row[1], "trans": row[2]} for row in rows if row[2]}
    write_atomic(cache_file, json.dumps(cache, indent=1, ensure_ascii=False))


def main():
    mode, work_folder = sys.argv[1], sys.argv[2]
    if mode == "read":
        start = time.perf_counter()
        read_rows(work_folder, sys.argv[3])
    elif mode == "write":
        rows, cache_file = read_rows(work_folder, sys.argv[3])
        start = time.perf_counter()
        write_back(rows, cache_file, sys.argv[4])
    elif mode == "folder":
        with open(sys.argv[3], encoding="utf-8") as f:
            paths = f.read().splitlines()
        start = time.perf_counter()
        for path in paths:
            read_rows(work_folder, path)
    else:
        raise SystemExit("unknown mode " + mode)
    print(time.perf_counter() - start)


if __name__ == "__main__":
    main()
