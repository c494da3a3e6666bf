#!/usr/bin/env bash
# Fails when a source file includes a header of a library it may not depend
# on. The allowed directions (a folder may always include its own headers):
#   platform/db, platform/sys  -> nothing of the program
#   platform/ui                -> platform/db, platform/sys
#   platform/report            -> platform/db, platform/sys, platform/ui
#   common                     -> platform/db, platform/sys   (no widgets: both programs link it)
#   core                       -> platform/db, platform/sys, common   (no widgets)
#   core/ui                    -> platform, common, core
#   database                   -> core, core/ui
#   accounts, cashbank, stock, documents -> core, core/ui, database (never each other)
#   controlpanel, fuzz         -> platform, common
#   app/VNuvKontrolPanel.cpp   -> platform, common, controlpanel
#   shell, app, bench          -> everything
# A quiet core: core outside core/ui, and every rule file of any folder
# (*Kurali.*, *Belge.*, *SQL.*, *Arama.*), includes nothing of platform/ui,
# platform/report, core/ui or Qt Widgets, and a rule file reads no session
# global (Oturum(), AnaBaglanti()): it takes its context as an argument.
# Tests follow the folder they test; tests/support is tiered by file.
# Usage: tools/check_includes.sh [source root]
set -u
ROOT="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$ROOT"

# The Qt Widgets (and print dialog) headers, from the installed Qt when it is
# there, else the ones the program uses.
widgets=""
for d in /usr/include/x86_64-linux-gnu/qt6/QtWidgets /usr/include/qt6/QtWidgets \
         /usr/include/x86_64-linux-gnu/qt6/QtPrintSupport /usr/include/qt6/QtPrintSupport; do
  [ -d "$d" ] && widgets="$widgets $(ls "$d" | grep -v '\.h$' | tr '\n' ' ')"
done
[ -n "$widgets" ] || widgets="QWidget QDialog QLabel QLineEdit QPushButton QComboBox QCheckBox QTableView QTreeView
  QMessageBox QApplication QMainWindow QFrame QLayout QVBoxLayout QHBoxLayout QGridLayout QFileDialog QMenu"

# Headers of windows and widgets: they include UI themselves. A rule file may
# not include one either (a window header of its own folder included).
uiHeaders=$(grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("(platform/(ui|report)|core/ui)/|<Q(Widget|Dialog|MainWindow|Frame|LineEdit|ComboBox|PushButton|Label|TableView|TreeView)>)' \
  $(find core database accounts cashbank stock documents shell -name '*.h' 2>/dev/null) 2>/dev/null | tr '\n' ' ')

find platform common core database accounts cashbank stock documents controlpanel shell app bench fuzz tests \
     -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 2>/dev/null |
  xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("[^"]*/|<Q)|Oturum\(\)|AnaBaglanti\(\)' 2>/dev/null |
  awk -v widgets="$widgets" -v uiHeaders="$uiHeaders" '
  BEGIN {
    P = "platform/db platform/sys platform/ui platform/report"
    rule["platform/db"] = ""; rule["platform/sys"] = ""
    rule["platform/ui"] = "platform/db platform/sys"
    rule["platform/report"] = "platform/db platform/sys platform/ui"
    rule["common"] = "platform/db platform/sys"
    rule["core"] = "platform/db platform/sys common"
    rule["core/ui"] = P " common core"
    rule["database"] = P " common core"
    split("accounts cashbank stock documents", subs, " ")
    for (i in subs) rule[subs[i]] = P " common core database"
    rule["controlpanel"] = P " common"; rule["fuzz"] = P " common"
    # The maintenance program links nothing of the main program.
    rule["app/VNuvKontrolPanel"] = P " common controlpanel"
    rule["shell"] = "ALL"; rule["app"] = "ALL"; rule["bench"] = "ALL"
    # Folders that may not see widgets at all.
    quiet["platform/db"] = 1; quiet["platform/sys"] = 1; quiet["common"] = 1; quiet["core"] = 1
    n = split(widgets, w, /[ \t\n]+/)
    for (i = 1; i <= n; i++) if (w[i] != "") widget[w[i]] = 1
    n = split(uiHeaders, u, /[ \t\n]+/)
    for (i = 1; i <= n; i++) if (u[i] != "") uiHeader[u[i]] = 1
    bad = 0
  }
  function folder(f,   n, a) {
    if (f ~ /^tests\/support\/(CoreFixture|PaylasilanDurum)\./) return "core/ui"
    if (f ~ /^tests\/support\/(SchemaFixture|SchemaReference)\./) return "common"
    if (f ~ /^tests\/support\/CoreSchemaFixture\./) return "core/ui"
    if (f ~ /^app\/VNuvKontrolPanel\./) return "app/VNuvKontrolPanel"
    if (f ~ /^tests\/support\//) return "platform/report"
    # The helper program runs rules of the documents too (an invoice entry to kill) and of the database (a carry-over to kill).
    if (f ~ /^tests\/yardimci\//) return "documents"
    # The tests of the core see its windows too.
    if (f ~ /^tests\/core\//) return "core/ui"
    if (f ~ /^tests\/shell\//) return "shell"
    if (f ~ /^tests\/gen\//) return "bench"
    if (f ~ /^tests\//) sub(/^tests\//, "", f)
    n = split(f, a, "/")
    if (a[1] == "platform" || (a[1] == "core" && a[2] == "ui" && n > 2)) return a[1] "/" a[2]
    return a[1]
  }
  # A rule of a subsystem: plain classes and functions, no window.
  function ruleFile(f,   base) {
    if (f ~ /^tests\//) return 0
    base = f; sub(/^.*\//, "", base); sub(/\.[^.]*$/, "", base)
    return base ~ /(Kurali|Belge|SQL|Arama)$/
  }
  function fail(msg) { print msg; bad = 1 }
  {
    # file:line:text
    c1 = index($0, ":"); f = substr($0, 1, c1 - 1); rest = substr($0, c1 + 1)
    c2 = index(rest, ":"); text = substr(rest, c2 + 1)
    own = folder(f)
    if (!(own in rule)) { fail(f ": not covered by the include rules"); next }
    isRule = ruleFile(f)
    if (text !~ /^[[:space:]]*#[[:space:]]*include/) {
      # A session global read by a rule.
      if (isRule && text !~ /^[[:space:]]*\/\//)
        fail(f ": a rule reads a session global (" (text ~ /Oturum\(\)/ ? "Oturum()" : "AnaBaglanti()") "); take the context as an argument")
      next
    }
    inc = text; sub(/^[^"<]*["<]/, "", inc); sub(/[">].*$/, "", inc)
    if (text ~ /</) {
      # <QName> or <QtWidgets/...>
      if ((quiet[own] || isRule) && (widget[inc] || inc ~ /^Qt(Widgets|PrintSupport)\//))
        fail(f ": #include <" inc "> is a widget header (" (isRule ? "a rule" : own) " stays quiet: no widgets)")
      next
    }
    if (isRule && (inc ~ /^platform\/(ui|report)\// || inc ~ /^core\/ui\// || uiHeader[inc]))
      fail(f ": #include \"" inc "\" is UI (a rule stays quiet: it returns its result, the window shows it)")
    if (rule[own] == "ALL") next
    if (inc ~ /^support\// && f ~ /^(tests|bench)\//) next
    ok = 0
    n = split(own " " rule[own], allow, " ")
    for (i = 1; i <= n; i++) if (allow[i] != "" && index(inc, allow[i] "/") == 1) { ok = 1; break }
    # core/ui is not core for the quiet folders.
    if (ok && inc ~ /^core\/ui\// && quiet[own]) ok = 0
    if (ok && inc ~ /^shell\//) ok = 0
    if (!ok)
      fail(f ": #include \"" inc "\" breaks the dependency direction (" own " may include: " (rule[own] == "" ? "nothing" : rule[own]) ")")
  }
  END { exit bad }'
status=$?
if [ $status -ne 0 ]; then echo "include check: FAILED" >&2; exit 1; fi
echo "include check: every include follows the dependency direction"
