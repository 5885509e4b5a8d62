#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks the installed
# copy as a user's machine would have it: both programs run from their bin
# folder, the desktop entry and the metainfo validate, the file types build
# into a MIME database and the desktop entry opens them, the icons are there,
# and the program, started with a read-only program folder, keeps the user's
# files in the XDG folders.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR MIME_TYPE_OF
set -euo pipefail
build="$1"
source="$2"
mime_type_of="$3"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix="$work/usr"

fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for program in qingwu qingwu-cli; do
  [ -x "$prefix/bin/$program" ] || fail "$program is not installed"
  [ "$("$prefix/bin/$program" --version)" = "$program 2.2" ] || fail "$program --version"
done

# The installed command-line program on a small project.
cp "$source/tests/core/data/project/示例.汀HTML" "$source/tests/core/data/project/示例.JM" "$work/"
"$prefix/bin/qingwu-cli" generate "$work/示例.汀HTML" "$work/page.txt" >/dev/null
iconv -f GB18030 -t UTF-8 "$work/page.txt" | grep -q '<文件声明>' || fail "qingwu-cli generate wrote no page"

# Read-only data and desktop integration.
share="$prefix/share"
[ -f "$share/qingwu/例程/01 每种组件.汀HTML" ] || fail "the examples are not installed"
[ -f "$share/qingwu/例程/图片/山.png" ] || fail "the example pictures are not installed"
[ -f "$share/qingwu/界面颜色.ini" ] || fail "the default settings are not installed"
[ -f "$share/man/man1/qingwu-cli.1" ] || fail "the manual page is not installed"
[ -f "$share/icons/hicolor/scalable/apps/qingwu.svg" ] || fail "the scalable icon is not installed"
for size in 48 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/qingwu.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "the ${size} px icon"
done
desktop-file-validate "$share/applications/qingwu.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --pedantic --no-net "$share/metainfo/org.qingwu.qingwu.metainfo.xml" >/dev/null \
  || fail "the metainfo does not validate"
# The file types: the desktop entry opens them, and a MIME database built
# from the installed package file (as the shared-mime-info trigger builds it
# on install) gives a project file its type, whatever the letter case.
grep -qx 'Exec=qingwu %f' "$share/applications/qingwu.desktop" || fail "the desktop entry does not pass the file"
grep -q '^MimeType=.*application/x-qingwu-project;' "$share/applications/qingwu.desktop" \
  || fail "the desktop entry does not declare the project type"
[ -f "$share/mime/packages/qingwu.xml" ] || fail "the MIME types are not installed"
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/qingwu.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null 2>"$work/mime.txt" || fail "the MIME types do not build: $(cat "$work/mime.txt")"
for pair in 'application/x-qingwu-project:*.汀html' 'application/x-qingwu-css:*.汀css' \
            'application/x-qingwu-javascript:*.汀js' 'application/x-qingwu-asp:*.汀asp' \
            'application/x-qingwu-vbscript:*.汀vs' 'application/x-qingwu-php:*.汀php' \
            'application/x-qingwu-site:*.汀site'; do
  grep -qxF "50:$pair" "$work/mime/globs2" || fail "no file type $pair"
done
# A reader of the database (Qt's, as KDE's file manager and Qt file dialogs
# use) gives a project file its type from the database alone.
cp /usr/share/mime/packages/freedesktop.org.xml "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "the MIME database does not build with the system's types"
types="$(XDG_DATA_DIRS="$work" XDG_DATA_HOME="$work/none" \
  "$mime_type_of" "$work/首页.汀HTML" "$work/样式.汀css" "$work/网站.汀SITE" "$work/页.html")"
[ "$types" = "$(printf '%s\n' application/x-qingwu-project application/x-qingwu-css application/x-qingwu-site text/html)" ] \
  || fail "the files are given the types: $types"
for type in $(sed -n 's/^MimeType=//p' "$share/applications/qingwu.desktop" | tr ';' ' '); do
  grep -q "^$type\$" "$work/mime/types" || fail "the desktop entry names $type, which no package file defines"
done
man -l --warnings "$share/man/man1/qingwu-cli.1" >/dev/null 2>"$work/man.txt" || fail "the manual page"
[ ! -s "$work/man.txt" ] || fail "the manual page has warnings: $(cat "$work/man.txt")"

# The installed window program, its own folder read-only, the user's XDG
# folders in the test's folder: it starts, stays up, and makes the user's
# examples folder with the installed pictures linked in.
chmod -R a-w "$prefix"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
status=0
QT_QPA_PLATFORM=offscreen timeout 10 "$prefix/bin/qingwu" >"$work/run.txt" 2>&1 || status=$?
[ "$status" = 124 ] || fail "the installed program ended by itself (status $status): $(tail -5 "$work/run.txt")"
[ -d "$XDG_DATA_HOME/qingwu/例程" ] || fail "no user examples folder in the data home"
[ "$(readlink "$XDG_DATA_HOME/qingwu/例程/图片")" = "$share/qingwu/例程/图片" ] || fail "the example pictures are not linked"
[ ! -e "$prefix/bin/测试程序" ] || fail "something was written beside the installed program"
echo "install test: passed"
