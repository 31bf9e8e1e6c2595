#!/usr/bin/env python3
"""Prints facts of data/glossary/terms.json that the glossary tests check.

Computed with Python's own json module and str.lower(), independently of the C++ code.
Run from the repository root: python3 tools/glossary/glossary_facts.py
"""
import json
import sys

path = sys.argv[1] if len(sys.argv) > 1 else "data/glossary/terms.json"
with open(path, encoding="utf-8") as f:
    entries = json.load(f, object_pairs_hook=list)

keys = [k for k, _ in entries]
position = {k: i for i, k in enumerate(keys)}
print("entries", len(entries))
print("renderings", sum(len(v) for _, v in entries))
print("keys of at most three characters", sum(1 for k in keys if len(k.lower()) <= 3))
print("keys outside the BMP", sum(1 for k in keys if any(ord(c) > 0xFFFF for c in k)))
print("longest key", max(len(k) for k in keys))

latest = {}
for i, k in enumerate(keys):
    low = k.lower()
    if len(low) > 3:
        latest[low] = i
nodes = {""}
for low in latest:
    for n in range(1, len(low) + 1):
        nodes.add(low[:n])
print("matcher keys", len(latest))
print("trie nodes with the root", len(nodes))

for k in ["Orange", "orange", "Normal", "normal", "NORMAL", "\\"]:
    print(repr(k), "at", position[k], "renderings", len(entries[position[k]][1]),
          json.dumps(entries[position[k]][1][:2], ensure_ascii=False))
print("matched 'normal' comes from", keys[latest["normal"]])

blank = next(k for k in keys if k != k.rstrip(" ") and k.rstrip(" ") in position)
print("blank at end", repr(blank), "and", repr(blank.rstrip(" ")))
empty = next(k for k, v in entries if v == [""])
print("only the empty rendering", repr(empty))
astral = next(k for k in keys if any(ord(c) > 0xFFFF for c in k) and len(k) > 3)
print("astral key", repr(astral), "length", len(astral), "utf16", len(astral.encode("utf-16-le")) // 2)
