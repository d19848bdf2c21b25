#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it the way a desktop sees it: every file in
# its place, the desktop entry and the AppStream metainfo valid and in both languages, the icons at
# their sizes, and the installed program opening its own help page rather than one below the
# current folder, in Japanese and, from its installed catalog, in English. Then builds the .deb as
# scripts/deb does and checks its control fields and contents, the hardening of its binary, that
# lintian finds nothing to warn about, and that the program unpacked from it finds its help page
# and catalog too.
# Usage: run_install.sh <tavolen binary> <source dir> <build dir>; runs under a virtual display of
# its own (tests/with_services.sh), which it starts itself when run by hand.
set -euo pipefail
source_dir=$2
build=$3
if [ -z "${TAVOLEN_SERVICES_DIR:-}" ]; then
  exec bash "$source_dir/tests/with_services.sh" bash "$0" "$@"
fi

work=$(mktemp -d -t tavolen-install.XXXXXX)
pid=
cleanup() {
  local status=$?
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
fail() { echo "run_install: FAIL: $*" >&2; exit 1; }
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

id=org.example.Tavolen
web=$(cache TAVOLEN_WEB_ADDRESS)
version=$(cache CMAKE_PROJECT_VERSION)

# ---- cmake --install ------------------------------------------------------------------------
prefix="$work/prefix with blank"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/tavolen share/tavolen/help/index.html share/tavolen/help/help.css share/tavolen/help/en/index.html \
         share/locale/en/LC_MESSAGES/tavolen.mo share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/man/man1/tavolen.1.gz share/doc/tavolen/copyright share/doc/tavolen/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/tavolen" ] || fail "bin/tavolen is not executable"
for size in 16 32 48 64 128; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
done
grep -q "<svg" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
for key in Name 'Name\[ja\]' Comment 'Comment\[ja\]' Exec Icon Categories; do
  grep -q "^$key=." "$desktop" || fail "desktop entry has no $key"
done
grep -qx "Exec=tavolen" "$desktop" || fail "Exec is not the installed program"
grep -qx "Icon=$id" "$desktop" || fail "Icon is not the installed theme icon"
grep -q '<name xml:lang="ja">' "$metainfo" && grep -q '<summary xml:lang="ja">' "$metainfo" ||
  fail "metainfo has no Japanese name or summary"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo names another desktop entry"
grep -qF "<url type=\"homepage\">$web</url>" "$metainfo" || fail "metainfo homepage is not $web"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "metainfo release is not $version"
for page in index.html help.css en/index.html; do
  grep -q 'src=\|href="http\|url(' "$prefix/share/tavolen/help/$page" && fail "help/$page loads something from outside"
done

# ---- the installed program opens its own help page -----------------------------------------
# A stand-in xdg-open records what it was asked to open. The program starts in a folder that has a
# help/index.html of its own, which must not be the one opened.
mkdir -p "$work/stub" "$work/elsewhere/help"
cat >"$work/stub/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >>"$work/opened"
EOF
chmod +x "$work/stub/xdg-open"
echo "<html></html>" >"$work/elsewhere/help/index.html"

window_titled() {  # pid title: prints the id of the visible window of pid with that title
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xprop -id "$w" _NET_WM_NAME 2>/dev/null | grep -qF "= \"$2\"" && { echo "$w"; return 0; }
  done
  return 1
}
wait_for() {
  local i
  for i in $(seq 150); do "$@" && return 0; sleep 0.1; done
  return 1
}
press() {  # window key
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key --clearmodifiers "$2"
}

japanese_title="スピーカの音量設定 [Tavolen]"
english_title="Speaker volume [Tavolen]"
# program expected [locale volume-title]: the volume dialog comes up with that title, and F1 in the
# main window opens exactly the expected page.
help_page_opened_by() {
  local program=$1 expected=$2 locale=${3:-C} volume=${4:-$japanese_title} w
  rm -f "$work/opened"
  (cd "$work/elsewhere" && PATH="$work/stub:$PATH" LANG=$locale LC_ALL= LC_MESSAGES= LANGUAGE= exec "$program") &
  pid=$!
  w=$(wait_for window_titled "$pid" "$volume") || fail "$program: no volume dialog titled '$volume' under $locale"
  press "$w" Escape
  w=$(wait_for window_titled "$pid" "Tavolen ver $version") || fail "$program: no main window"
  press "$w" F1
  wait_for test -s "$work/opened" || fail "$program: F1 opened nothing"
  sleep 0.3
  [ "$(cat "$work/opened")" = "$expected" ] || fail "$program: F1 opened '$(cat "$work/opened")', not '$expected'"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
}
help_page_opened_by "$prefix/bin/tavolen" "$prefix/share/tavolen/help/index.html"
help_page_opened_by "$prefix/bin/tavolen" "$prefix/share/tavolen/help/en/index.html" en_US.UTF-8 "$english_title"
# The English texts are the installed catalog's: without it the program shows its Japanese texts.
mo="$prefix/share/locale/en/LC_MESSAGES/tavolen.mo"
mv "$mo" "$work/tavolen.mo"
help_page_opened_by "$prefix/bin/tavolen" "$prefix/share/tavolen/help/en/index.html" en_US.UTF-8 "$japanese_title"
mv "$work/tavolen.mo" "$mo"

# ---- the Debian package --------------------------------------------------------------------
# Built in a folder of its own inside the build tree, so a second run only rebuilds what changed.
deb=$("$source_dir/scripts/deb" "$build/deb" "-DTAVOLEN_WEB_ADDRESS=$web" 2>"$work/deb.log") ||
  { cat "$work/deb.log" >&2; fail "scripts/deb"; }
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavolen ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(field Homepage)" = "$web" ] || fail "Homepage: $(field Homepage)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"
depends=$(field Depends)
for dep in libwxgtk3.2 libpulse0 libasound2 libstdc++6 fonts-ipafont-gothic fonts-liberation2 xdg-utils; do
  [[ $depends == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done
dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents"
for f in ./usr/bin/tavolen ./usr/share/tavolen/help/index.html ./usr/share/tavolen/help/help.css \
         ./usr/share/tavolen/help/en/index.html \
         ./usr/share/locale/en/LC_MESSAGES/tavolen.mo ./usr/share/applications/$id.desktop \
         ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$id.svg \
         ./usr/share/icons/hicolor/16x16/apps/$id.png ./usr/share/icons/hicolor/32x32/apps/$id.png \
         ./usr/share/man/man1/tavolen.1.gz ./usr/share/doc/tavolen/copyright ./usr/share/doc/tavolen/changelog.gz; do
  grep -qxF "$f" "$work/contents" || fail "the package lacks $f"
done
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian"; }

dpkg-deb -x "$deb" "$work/unpacked"
binary="$work/unpacked/usr/bin/tavolen"
file -b "$binary" | grep -q "pie executable.*, stripped" || fail "the packaged binary is not a stripped PIE: $(file -b "$binary")"
readelf -d "$binary" | grep -q 'FLAGS.*BIND_NOW' || fail "the packaged binary is not linked with -z now"
readelf -lW "$binary" | grep -q GNU_RELRO || fail "the packaged binary has no RELRO segment"
readelf --dyn-syms -W "$binary" >"$work/symbols"
grep -q __stack_chk_fail "$work/symbols" || fail "the packaged binary has no stack protector"
grep -q '__[a-z]*printf_chk' "$work/symbols" || fail "the packaged binary has no fortified functions"
copyright="$work/unpacked/usr/share/doc/tavolen/copyright"
head -1 "$copyright" | grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" &&
  grep -qx "License: Expat" "$copyright" && grep -q "Permission is hereby granted" "$copyright" &&
  ! grep -q "@[A-Z_][A-Z_]* *@" "$copyright" || fail "the copyright file is not machine-readable: $(head -3 "$copyright")"
# A man page whose requests were run together shows no sections.
zcat "$work/unpacked/usr/share/man/man1/tavolen.1.gz" >"$work/tavolen.1"
for section in NAME SYNOPSIS DESCRIPTION; do
  grep -qx "\.SH $section" "$work/tavolen.1" || fail "the man page has no $section section"
done
! grep -q "@[A-Z_][A-Z_]* *@" "$work/tavolen.1" || fail "the man page keeps a placeholder"
zcat "$work/unpacked/usr/share/doc/tavolen/changelog.gz" | head -1 | grep -q "^tavolen ($version) " ||
  fail "the changelog's latest entry is not $version"
help_page_opened_by "$work/unpacked/usr/bin/tavolen" "$work/unpacked/usr/share/tavolen/help/index.html"
help_page_opened_by "$work/unpacked/usr/bin/tavolen" "$work/unpacked/usr/share/tavolen/help/en/index.html" \
                    en_US.UTF-8 "$english_title"
echo "run_install: ok"
