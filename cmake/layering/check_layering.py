#!/usr/bin/python3
"""Layering check: every #include and every library link against the order of
docs/ARCHITECTURE.md.

Reads the target map that CMake writes at generation time (target, type,
folder, sources, linked libraries, include folders) and the #include lines of
every source and header under the tree, and fails, naming file and line, on:
  - an include of a file that belongs to a library the including target does
    not link (directly or through its dependencies);
  - an include or a link against the documented order of the folders
    (common → platform → cadhost → common/project, common/registry
    → the programs; inside the CAD program
    session → ring → legs → wizard → tools; the CAD and traffic programs never
    include each other);
  - a GUI header or a GUI Qt module in the engines (traffic/engine,
    cadhost/engine);
  - a cycle among the libraries;
  - the table of libraries in docs/ARCHITECTURE.md out of step with the map
    (a library missing, a row that names none, a wrong folder or layer);
  - the automation's client namespace (cad) or its server's (cadserver)
    opened outside its own folder;
  - an #include whose operand, through macros, does not come to a header's
    name.
Quoted and angle-bracket names are found as the compiler finds them (a quoted
one beside the file first, then along the include path), and an include
written through a macro (object-like or function-like, with # and ##) is
followed through the definitions the tree holds.

Usage: check_layering.py SOURCE_ROOT TARGET_MAP [--overlay DIR]
Files under --overlay are read in place of the tree's files of the same
relative path (the check's own test plants bad includes that way).
"""
import os
import re
import sys

# Folder order: (family, rank). A file may include (and a library may link)
# what is in the base family or in its own family, at the same or a lower
# rank. Longest prefix wins.
ORDER = [
    ("common", ("base", 0)),
    # What the programs share above the platform: the project data component
    # and cRegistry on the registry store.
    ("common/project", ("base", 3)),
    ("common/registry", ("base", 3)),
    ("platform", ("base", 1)),
    ("cadhost", ("base", 2)),
    ("cad/session", ("cad", 10)),
    ("cad/ring", ("cad", 11)),
    ("cad/legs", ("cad", 12)),
    ("cad/wizard", ("cad", 13)),
    ("cad/tools", ("cad", 14)),
    ("cad", ("cad", 15)),
    ("traffic/engine", ("traffic", 10)),
    ("traffic", ("traffic", 11)),
    ("utilities", ("utilities", 10)),
    ("bench", ("any", 99)),
    ("support", ("any", 99)),
]

# Declared exceptions to the order: (library, folder it may use, why).
EXCEPTIONS = [
    ("kyklo_forms_preview", "cadhost", "the block preview draws with KykloDraw's renderer"),
]

# Folders whose libraries take no GUI: no Qt Gui/Widgets header, no GUI module.
NO_GUI = ["traffic/engine", "cadhost/engine"]
GUI_MODULES = {"Qt6::Gui", "Qt6::Widgets", "Qt6::Charts", "Qt6::Svg"}

CAD_ORDER = "session → ring → legs → wizard → tools"
SOURCE_EXT = (".cpp", ".h", ".hpp", ".cc")
DIRECTIVE_RE = re.compile(r'^\s*#\s*(include_next|include|import)\b\s*(.*)$')
DEFINE_RE = re.compile(r'^\s*#\s*define\s+([A-Za-z_]\w*)(\([^)]*\))?\s*(.*)$')
TOKEN_RE = re.compile(r'"(?:[^"\\]|\\.)*"|[A-Za-z_]\w*|##|#|\s+|.')


def logical_lines(lines):
    """The lines as the preprocessor sees them: a backslash at the end joins
    the next line, comments are gone. Yields (first line number, text)."""
    out, in_comment, acc, start = [], False, "", None
    for no, raw in enumerate(lines, 1):
        line = raw.rstrip("\n")
        if start is None:
            start = no
        if line.endswith("\\"):
            acc += line[:-1]
            continue
        acc += line
        if not in_comment and "/*" not in acc and not acc.lstrip().startswith("#"):
            out.append((start, acc))
            acc, start = "", None
            continue
        text, i = "", 0
        while i < len(acc):
            if in_comment:
                j = acc.find("*/", i)
                if j < 0:
                    i = len(acc)
                else:
                    in_comment, i = False, j + 2
                    text += " "
            elif acc.startswith("/*", i):
                in_comment, i = True, i + 2
            elif acc.startswith("//", i):
                break
            elif acc[i] == '"':
                j = i + 1
                while j < len(acc) and acc[j] != '"':
                    j += 2 if acc[j] == "\\" else 1
                text += acc[i:j + 1]
                i = j + 1
            else:
                text += acc[i]
                i += 1
        out.append((start, text))
        acc, start = "", None
    return out


def tokens(text):
    return [t for t in TOKEN_RE.findall(text)]


def expand(toks, macros, depth=0, hide=frozenset()):
    """Expands object-like and function-like macros in a token list (with #
    and ##), the way an #include's operand is expanded; None when a macro
    cannot be followed this far."""
    if depth > 20:
        return None
    out, i = [], 0
    while i < len(toks):
        t = toks[i]
        m = macros.get(t) if t not in hide else None
        if m is None:
            out.append(t)
            i += 1
            continue
        params, body = m
        if params is None:
            sub = expand(body, macros, depth + 1, hide | {t})
            if sub is None:
                return None
            out.extend(sub)
            i += 1
            continue
        j = i + 1
        while j < len(toks) and toks[j].isspace():
            j += 1
        if j >= len(toks) or toks[j] != "(":
            out.append(t)
            i += 1
            continue
        args, cur, level, j = [], [], 0, j + 1
        while j < len(toks):
            a = toks[j]
            if a == "(":
                level += 1
            elif a == ")":
                if level == 0:
                    break
                level -= 1
            elif a == "," and level == 0:
                args.append(cur)
                cur = []
                j += 1
                continue
            cur.append(a)
            j += 1
        if j >= len(toks):
            return None
        args.append(cur)
        if params == [] and args == [[]]:
            args = []
        if len(args) != len(params):
            return None
        values = {p: "".join(a).strip() for p, a in zip(params, args)}
        text, k = [], 0
        while k < len(body):
            b = body[k]
            if b == "#" and k + 1 < len(body):
                n = k + 1
                while n < len(body) and body[n].isspace():
                    n += 1
                if n < len(body) and body[n] in values:
                    text.append('"%s"' % values[body[n]])
                    k = n + 1
                    continue
            text.append(values.get(b, b))
            k += 1
        pasted = re.sub(r"\s*##\s*", "", "".join(text))
        sub = expand(tokens(pasted), macros, depth + 1, hide | {t})
        if sub is None:
            return None
        out.extend(sub)
        i = j + 1
    return out


def include_operand(text, macros):
    """('"' or '<', name) of an #include's operand, expanding macros; None
    when it cannot be followed."""
    text = text.strip()
    m = re.match(r'"([^"]+)"', text) or re.match(r"<([^>]+)>", text)
    if m:
        return text[0], m.group(1)
    toks = expand(tokens(text), macros)
    if toks is None:
        return None
    text = "".join(toks).strip()
    m = re.match(r'"([^"]+)"$', text)
    if m:
        return '"', m.group(1)
    m = re.match(r"<(.+)>$", text)
    if m:
        return "<", re.sub(r"\s+", "", m.group(1))
    return None


def macro_definitions(lines):
    """The macros a file defines: name → (parameters or None, body tokens)."""
    out = {}
    for _, text in lines:
        m = DEFINE_RE.match(text)
        if not m:
            continue
        params = None
        if m.group(2) is not None:
            params = [p.strip() for p in m.group(2)[1:-1].split(",") if p.strip()]
        out.setdefault(m.group(1), []).append((params, tokens(m.group(3).strip())))
    return out


def place(rel):
    best = None
    for prefix, rank in ORDER:
        if rel == prefix or rel.startswith(prefix + "/"):
            if best is None or len(prefix) > len(best[0]):
                best = (prefix, rank)
    return best


def allowed_order(src_rel, dst_rel, library=None):
    """None if src may use dst by the folder order, else the reason."""
    a, b = place(src_rel), place(dst_rel)
    if a is None or b is None:
        return None
    (fa, ra), (fb, rb) = a[1], b[1]
    if library:
        for lib, folder, _ in EXCEPTIONS:
            if lib == library and (dst_rel == folder or dst_rel.startswith(folder + "/")):
                return None
    if fa == "any":
        return None
    if fb == "any":
        return "%s may not use %s" % (a[0], b[0])
    if fb != "base" and fb != fa:
        return "%s may not use %s (the programs use each other only through files and the automation)" % (a[0], b[0])
    if fa == "base" and fb == "base" or fa == fb:
        if rb > ra:
            if fa == "cad":
                return "%s may not use %s (the CAD program's order is %s; a call upward goes through a registration made by main)" % (a[0], b[0], CAD_ORDER)
            return "%s may not use %s (it sits above it in the layers)" % (a[0], b[0])
    return None


def read_map(path, root):
    targets = {}
    gui_dirs = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            cols = line.split("\t")
            if cols[0] == "#gui-include-dirs":
                gui_dirs = [d for d in cols[1].split(";") if d]
                continue
            while len(cols) < 6:
                cols.append("")
            name, kind, folder, sources, links, incdirs = cols[:6]
            srcs = []
            for s in sources.split(";"):
                if not s:
                    continue
                p = s if os.path.isabs(s) else os.path.join(folder, s)
                p = os.path.normpath(p)
                if p.startswith(root + os.sep):
                    srcs.append(os.path.relpath(p, root))
            incs = [os.path.normpath(d) for d in incdirs.split(";") if d]
            targets[name] = {
                "kind": kind,
                "folder": os.path.relpath(folder, root) if folder.startswith(root) else folder,
                "sources": srcs,
                "links": [l for l in links.split(";") if l],
                "incdirs": [d for d in incs if d.startswith(root)],
            }
    return targets, gui_dirs


def closure(targets, name, memo):
    if name in memo:
        return memo[name]
    memo[name] = set()
    out = set()
    for l in targets.get(name, {}).get("links", []):
        out.add(l)
        if l in targets:
            out |= closure(targets, l, memo)
    memo[name] = out
    return out


def find_cycles(targets):
    libs = {n for n, t in targets.items() if t["kind"].endswith("LIBRARY")}
    graph = {n: [l for l in targets[n]["links"] if l in libs] for n in libs}
    index, low, stack, on, comps = {}, {}, [], set(), []
    counter = [0]

    def strong(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in graph[v]:
            if w not in index:
                strong(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1 or v in graph[v]:
                comps.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(libs):
        if v not in index:
            strong(v)
    return comps


# The table of libraries in docs/ARCHITECTURE.md, against the target map:
# every library of the build has a row with its folder and its layer (the
# folder order's prefix it falls under), and every row names a library.
DOCS = "docs/ARCHITECTURE.md"
LIBRARY_TABLE = "## Libraries"
LIBRARY_ROW_RE = re.compile(r"^\|\s*`([^`]+)`\s*\|\s*`([^`]+)`\s*\|\s*`([^`]+)`\s*\|(.*)\|\s*$")


def check_library_table(targets, lines):
    errors, rows = [], {}
    inside = found = False
    for no, line in enumerate(lines, 1):
        if line.startswith("## "):
            inside = line.strip() == LIBRARY_TABLE
            found = found or inside
            continue
        m = LIBRARY_ROW_RE.match(line) if inside else None
        if not m:
            continue
        name, folder, layer, purpose = m.group(1), m.group(2), m.group(3), m.group(4).strip()
        if name in rows:
            errors.append("%s:%d: %s stands twice in the table of libraries (first at line %d)" % (
                DOCS, no, name, rows[name][0]))
            continue
        rows[name] = (no, folder, layer, purpose)
    if not found:
        return ["%s: no table of libraries (a section \"%s\")" % (DOCS, LIBRARY_TABLE)]
    libs = {n: t for n, t in targets.items() if t["kind"].endswith("LIBRARY")}
    for name in sorted(set(libs) - set(rows)):
        errors.append("%s: library %s (%s) is missing from the table of libraries" % (DOCS, name, libs[name]["folder"]))
    for name, (no, folder, layer, purpose) in sorted(rows.items(), key=lambda r: r[1][0]):
        if name not in libs:
            errors.append("%s:%d: the table of libraries names %s, which is no library of the build" % (DOCS, no, name))
            continue
        built = libs[name]["folder"]
        if folder != built:
            errors.append("%s:%d: %s is built in %s, not in %s" % (DOCS, no, name, built, folder))
        where = place(built)
        if where and layer != where[0]:
            errors.append("%s:%d: %s sits in the layer %s, not %s" % (DOCS, no, name, where[0], layer))
        if not purpose:
            errors.append("%s:%d: %s does not say what it is for" % (DOCS, no, name))
    return errors


# Namespaces that belong to one folder: the automation's client and its
# server are named apart, each opened only in its own folder (tests there
# included).
NAMESPACE_OWNERS = [
    ("cad", "platform/cad", "the automation's client"),
    ("cadserver", "cadhost/automation", "the automation's server"),
]
NAMESPACE_RE = re.compile(r"^\s*namespace\s+(\w+)(::[\w:]+)?\s*\{")


def check_namespaces(rel, lines):
    errors = []
    for no, line in enumerate(lines, 1):
        m = NAMESPACE_RE.match(line)
        if not m:
            continue
        for name, folder, what in NAMESPACE_OWNERS:
            if m.group(1) == name and not (rel == folder or rel.startswith(folder + "/")):
                errors.append("%s:%d: opens namespace %s, which is %s's (%s)" % (rel, no, name, what, folder))
    return errors


def main(argv):
    args = argv[1:]
    overlay = None
    if "--overlay" in args:
        i = args.index("--overlay")
        overlay = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    if len(args) != 2:
        print(__doc__)
        return 2
    root = os.path.realpath(args[0])
    targets, gui_dirs = read_map(args[1], root)
    errors = []

    # Owners: the targets that compile a file, or list it, or (for a header
    # of its own) compile a file in its folder; else the nearest folder above.
    by_file, by_folder = {}, {}
    for name, t in targets.items():
        for s in t["sources"]:
            by_file.setdefault(s, set()).add(name)
            by_folder.setdefault(os.path.dirname(s), set()).add(name)

    def owners(rel):
        if rel in by_file:
            return by_file[rel]
        stem = os.path.splitext(rel)[0]
        for ext in (".cpp", ".cc"):
            if stem + ext in by_file:
                return by_file[stem + ext]
        d = os.path.dirname(rel)
        while True:
            if d in by_folder:
                return by_folder[d]
            if not d:
                return set()
            d = os.path.dirname(d)

    memo = {}
    reach = {n: closure(targets, n, memo) | {n} for n in targets}

    def read(rel):
        if overlay and os.path.exists(os.path.join(overlay, rel)):
            p = os.path.join(overlay, rel)
        else:
            p = os.path.join(root, rel)
        with open(p, encoding="utf-8", errors="replace") as f:
            return f.readlines()

    files = set()
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and not d.startswith("build")
                       and not (rel_dir == "." and d in ("stage",))]
        for fn in filenames:
            if fn.endswith(SOURCE_EXT):
                files.add(os.path.normpath(os.path.join(rel_dir, fn)))
    if overlay:
        for dirpath, _, filenames in os.walk(overlay):
            for fn in filenames:
                if fn.endswith(SOURCE_EXT):
                    files.add(os.path.relpath(os.path.join(dirpath, fn), overlay))
    # An overlay file that the map does not name joins its folder's targets.
    gui_names = set()
    for d in gui_dirs:
        if os.path.basename(d) in ("QtGui", "QtWidgets", "QtCharts", "QtSvg") and os.path.isdir(d):
            gui_names |= set(os.listdir(d))

    # Every file's lines once; the macros the tree defines, for includes
    # written through a macro (a file's own definitions first).
    text = {rel: logical_lines(read(rel)) for rel in files}
    defined = {}
    for rel in sorted(files):
        for name, defs in macro_definitions(text[rel]).items():
            for d in defs:
                if d not in defined.setdefault(name, []):
                    defined[name].append(d)

    def macro_tables(rel):
        own = macro_definitions(text[rel])
        table = {n: own.get(n, d) for n, d in defined.items()}
        several = sorted(n for n, d in table.items() if len(d) > 1)[:6]
        tables = [{n: d[0] for n, d in table.items()}]
        for n in several:
            tables = [dict(t, **{n: d}) for t in tables for d in table[n]]
        return tables

    def gui_header(inc):
        base = inc.split("/")[-1]
        return inc.split("/")[0] in ("QtGui", "QtWidgets", "QtCharts", "QtSvg") or \
            (base.startswith("Q") and base in gui_names and "/" not in inc)

    rel_incdirs = {n: [os.path.relpath(d, root) for d in t["incdirs"]] for n, t in targets.items()}
    for rel in sorted(files):
        mine = owners(rel)
        if not mine:
            continue
        tables = None
        for no, line in text[rel]:
            m = DIRECTIVE_RE.match(line)
            if not m:
                continue
            operand = m.group(2).strip()
            through = ""
            found = include_operand(operand, {})
            if found:
                operands = [found]
            else:
                # Through a macro: every definition the tree gives it.
                if tables is None:
                    tables = macro_tables(rel)
                operands = []
                for t in tables:
                    o = include_operand(operand, t)
                    if o is None:
                        operands = None
                        break
                    if o not in operands:
                        operands.append(o)
                if not operands:
                    errors.append("%s:%d: includes %s, which the check cannot follow to a header; name the header itself"
                                  % (rel, no, operand))
                    continue
                through = " (through %s)" % operand
            for kind, inc in operands:
                shown = ('<%s>' if kind == "<" else '"%s"') % inc + through
                if kind == "<" and any(rel.startswith(p + "/") for p in NO_GUI) and gui_header(inc):
                    errors.append("%s:%d: includes %s, a GUI header, in an engine that takes no GUI" % (rel, no, shown))
                    continue
                # A quoted name is looked for beside the file first, then
                # along the include path; an angle-bracket name only there.
                cands = [os.path.join(os.path.dirname(rel), inc)] if kind == '"' else []
                cands.append(inc)
                for n in mine:
                    for d in rel_incdirs[n]:
                        cands.append(os.path.join(d, inc))
                target = None
                for c in cands:
                    c = os.path.normpath(c)
                    if c.startswith(".."):
                        continue
                    if c in files or os.path.isfile(os.path.join(root, c)):
                        target = c
                        break
                if target is None:
                    continue
                theirs = owners(target)
                if not theirs or theirs & mine:
                    pass
                elif not any(theirs & reach[n] for n in mine):
                    errors.append('%s:%d: includes %s of %s, which %s does not link' % (
                        rel, no, shown, "/".join(sorted(theirs)), "/".join(sorted(mine))))
                    continue
                lib = sorted(mine)[0] if len(mine) == 1 else None
                why = allowed_order(rel, target, lib)
                if why and not any(targets[n]["kind"] == "EXECUTABLE" for n in mine):
                    errors.append('%s:%d: includes %s: %s' % (rel, no, shown, why))

    # Links: the order of folders and no GUI module in the engines.
    cm_line = {}

    def cmake_line(folder, lib):
        key = (folder, lib)
        if key in cm_line:
            return cm_line[key]
        path = os.path.join(folder, "CMakeLists.txt")
        found = "%s" % path
        try:
            with open(os.path.join(root, path), encoding="utf-8") as f:
                for no, line in enumerate(f, 1):
                    if re.search(r"(^|[\s(])%s($|[\s)])" % re.escape(lib), line):
                        found = "%s:%d" % (path, no)
                        break
        except OSError:
            pass
        cm_line[key] = found
        return found

    for name, t in sorted(targets.items()):
        if not t["kind"].endswith("LIBRARY"):
            continue
        for l in t["links"]:
            if l in targets and targets[l]["kind"].endswith("LIBRARY"):
                why = allowed_order(t["folder"], targets[l]["folder"], name)
                if why:
                    errors.append("%s: %s links %s: %s" % (cmake_line(t["folder"], l), name, l, why))
        if any(t["folder"] == p or t["folder"].startswith(p + "/") for p in NO_GUI):
            for l in sorted(reach[name] & GUI_MODULES):
                errors.append("%s: %s reaches %s, a GUI module, in an engine that takes no GUI" % (
                    os.path.join(t["folder"], "CMakeLists.txt"), name, l))

    for comp in find_cycles(targets):
        errors.append("library cycle: %s" % " ↔ ".join(comp))

    errors += check_library_table(targets, read(DOCS))
    for rel in sorted(files):
        errors += check_namespaces(rel, read(rel))

    for e in errors:
        print(e)
    if errors:
        print("layering: %d problem(s); the order is in docs/ARCHITECTURE.md" % len(errors))
        return 1
    print("layering: %d files, %d targets, no include or link against the order" % (len(files), len(targets)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
