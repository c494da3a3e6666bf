#!/usr/bin/env bash
# Fails when a source file includes a header of a library it may not depend
# on. The allowed directions (a folder may always include its own headers):
#   platform/db, platform/sys  -> nothing of the program
#   platform/ui                -> platform/db, platform/sys
#   platform/report            -> platform/db, platform/sys, platform/ui
#   common                     -> platform   (the library both programs link)
#   core                       -> platform, common   (core/shell is not core)
#   database                   -> core
#   accounts, cashbank, stock, documents -> core, database (never each other)
#   controlpanel, fuzz         -> platform, common
#   app/VNuvKontrolPanel.cpp   -> platform, common, controlpanel
#   core/shell, app, bench     -> everything
# Tests follow the folder they test; tests/support is tiered by file.
# Usage: tools/check_includes.sh [source root]
set -u
ROOT="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$ROOT"

find platform common core database accounts cashbank stock documents controlpanel app bench fuzz tests \
     -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 2>/dev/null |
  xargs -0 grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' 2>/dev/null |
  awk '
  BEGIN {
    P = "platform/db platform/sys platform/ui platform/report"
    rule["platform/db"] = ""; rule["platform/sys"] = ""
    rule["platform/ui"] = "platform/db platform/sys"
    rule["platform/report"] = "platform/db platform/sys platform/ui"
    rule["common"] = P
    rule["core"] = P " common"
    rule["database"] = P " common core"
    split("accounts cashbank stock documents", subs, " ")
    for (i in subs) rule[subs[i]] = P " common core database"
    rule["controlpanel"] = P " common"; rule["fuzz"] = P " common"
    # The maintenance program links nothing of the main program.
    rule["app/VNuvKontrolPanel"] = P " common controlpanel"
    rule["core/shell"] = "ALL"; rule["app"] = "ALL"; rule["bench"] = "ALL"
    bad = 0
  }
  function folder(f,   n, a) {
    if (f ~ /^tests\/support\/(CoreFixture|PaylasilanDurum)\./) return "core"
    if (f ~ /^tests\/support\/(SchemaFixture|SchemaReference)\./) return "common"
    if (f ~ /^tests\/support\/CoreSchemaFixture\./) return "core"
    if (f ~ /^app\/VNuvKontrolPanel\./) return "app/VNuvKontrolPanel"
    if (f ~ /^tests\/support\//) return "platform/report"
    if (f ~ /^tests\/yardimci\//) return "core"
    if (f ~ /^tests\/shell\//) return "core/shell"
    if (f ~ /^tests\/gen\//) return "bench"
    if (f ~ /^tests\//) sub(/^tests\//, "", f)
    n = split(f, a, "/")
    if (a[1] == "platform" || (a[1] == "core" && a[2] == "shell" && n > 2)) return a[1] "/" a[2]
    return a[1]
  }
  {
    colon = index($0, ":"); f = substr($0, 1, colon - 1)
    line = substr($0, colon + 1); sub(/^[^"]*"/, "", line); sub(/".*$/, "", line); inc = line
    own = folder(f)
    if (!(own in rule)) { print f ": not covered by the include rules"; bad = 1; next }
    if (rule[own] == "ALL") next
    if (inc ~ /^support\// && f ~ /^(tests|bench)\//) next
    ok = 0
    n = split(own " " rule[own], allow, " ")
    for (i = 1; i <= n; i++) if (allow[i] != "" && index(inc, allow[i] "/") == 1) { ok = 1; break }
    if (ok && inc ~ /^core\/shell\//) ok = 0
    if (!ok) {
      printf "%s: #include \"%s\" breaks the dependency direction (%s may include: %s)\n", f, inc, own, (rule[own] == "" ? "nothing" : rule[own])
      bad = 1
    }
  }
  END { exit bad }'
status=$?
if [ $status -ne 0 ]; then echo "include check: FAILED" >&2; exit 1; fi
echo "include check: every include follows the dependency direction"
