#!/usr/bin/env python3
"""Checks the header discipline that keeps builds fast and folders independent.

A game header includes only its own folder, platform/, and the folders before its own in
LAYERS; a platform header includes only platform/. No header reaches itself through its
includes. Prints each fault and exits non-zero when there is one.
"""
import re
import subprocess
import sys

LAYERS = ["app", "platform", "foundation", "voxel", "actors", "ui", "online", "storage",
          "blocklogic", "blueprints", "community", "metagame", "minigames"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_includes(files):
    graph = {}
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as source:
            graph[path] = [m.group(1) for m in map(INCLUDE.match, source) if m]
    return graph


def layer_faults(graph):
    faults = []
    for header, includes in graph.items():
        folder = header.split("/")[0]
        if folder not in LAYERS:
            continue
        for included in includes:
            target = included.split("/")[0]
            if target == folder:
                continue
            if folder == "platform":
                allowed = False
            else:
                allowed = target == "platform" or (
                    target in LAYERS and LAYERS.index(target) < LAYERS.index(folder))
            if not allowed:
                faults.append(f"{header} includes {included}, a folder it must not see")
    return faults


def cycles(graph):
    """Strongly connected groups of headers (Tarjan's algorithm, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for root in graph:
        if root in index:
            continue
        work = [(root, iter(graph[root]))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            child = next((c for c in children if c in graph), None)
            if child is None:
                work.pop()
                if work:
                    parent = work[-1][0]
                    low[parent] = min(low[parent], low[node])
                if low[node] == index[node]:
                    group = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        group.append(member)
                        if member == node:
                            break
                    if len(group) > 1 or node in graph[node]:
                        found.append(sorted(group))
            elif child not in index:
                index[child] = low[child] = counter
                counter += 1
                stack.append(child)
                on_stack.add(child)
                work.append((child, iter(graph[child])))
            elif child in on_stack:
                low[node] = min(low[node], index[child])
    return found


def main():
    headers = subprocess.check_output(["git", "ls-files", "*.h"], text=True).split()
    graph = read_includes(headers)
    faults = layer_faults(graph)
    faults += ["include cycle: " + " -> ".join(group) for group in cycles(graph)]
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(graph)} headers, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
