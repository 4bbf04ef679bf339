#!/usr/bin/env bash
# Builds the Debian package from a built build directory and checks it as a user meets it:
#  1. the package holds both programs, the desktop entry, the metainfo, the icons and the manual
#     pages, all naming one version, and its dependencies were read from the binaries;
#  2. desktop-file-validate, appstreamcli (offline) and man accept its files;
#  3. apt installs it into a fresh Debian root made by debootstrap, both programs run there (the
#     command line on a small tree, the window under the offscreen platform), and purging it
#     leaves none of its files behind.
#   tools/check-package.sh BUILD_DIR
# Step 3 needs root, debootstrap and the Debian mirror of the machine's apt sources (or
# MINGJING_DEBIAN_MIRROR); without them it is skipped (exit 77), except under CI, where it fails.
# Downloads and the fresh root are kept in BUILD_DIR/package-check/cache, so a second run within a
# week fetches nothing and skips debootstrap.
set -euo pipefail

build_dir=$(cd "${1:?usage: tools/check-package.sh BUILD_DIR}" && pwd)
work=$build_dir/package-check
mkdir -p "$work"
exec 9>"$work/lock"
flock -n 9 || { echo "another package check runs in $work" >&2; exit 1; }

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $* (${SECONDS}s)"; }
skip_fresh_root() {
    [[ ${CI:-} == true ]] && fail "cannot install into a fresh root: $*"
    echo "SKIPPED the fresh-root install: $*"
    exit 77
}

# --- 1. Build the package and look inside -------------------------------------------------------
step "building the package"
rm -rf "$work/deb" "$work/unpacked"
cpack --config "$build_dir/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
shopt -s nullglob
debs=("$work"/deb/*.deb)
shopt -u nullglob
((${#debs[@]} == 1)) || fail "expected one .deb in $work/deb, found ${#debs[@]}"
deb=${debs[0]}
echo "$deb"
dpkg-deb -x "$deb" "$work/unpacked"
tree=$work/unpacked

package=$(dpkg-deb -f "$deb" Package)
package_version=$(dpkg-deb -f "$deb" Version)
version=${package_version%-*}
depends=$(dpkg-deb -f "$deb" Depends)
for needed in qt6-translations-l10n fonts-noto-cjk shared-mime-info libqt6widgets6 libqt6core6 libc6; do
    [[ ",$depends," =~ [,\ ]$needed[\ ,] ]] || fail "Depends lacks $needed: $depends"
done

for program in mingjing mingjing-cli; do
    [[ -x $tree/usr/bin/$program ]] || fail "no executable usr/bin/$program"
done
shopt -s nullglob
entries=("$tree"/usr/share/applications/*.desktop)
shopt -u nullglob
((${#entries[@]} == 1)) || fail "expected one desktop entry, found ${#entries[@]}"
entry=${entries[0]}
app_id=$(basename "$entry" .desktop)
metainfo=$tree/usr/share/metainfo/$app_id.metainfo.xml
[[ -f $metainfo ]] || fail "no metainfo $metainfo"
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[[ $icon_name == "$app_id" ]] || fail "the desktop entry's icon is '$icon_name', not $app_id"
[[ -f $tree/usr/share/icons/hicolor/scalable/apps/$app_id.svg ]] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
    png=$tree/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [[ -f $png ]] || fail "no ${size}x$size icon"
    [[ $(file -b "$png") == "PNG image data, $size x $size,"* ]] || fail "$png is not a $size x $size PNG"
done

# One version everywhere: the package, the programs, the metainfo and the manual pages.
cli_version=$("$tree/usr/bin/mingjing-cli" --version | sed -n 1p)
[[ $cli_version == "mingjing-cli (棠岚名镜) $version" ]] || fail "--version says '$cli_version', package $version"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"

# --- 2. The desktop tools' own validators --------------------------------------------------------
step "validating the desktop entry, the metainfo and the manual pages"
desktop-file-validate "$entry"
appstreamcli validate --no-net "$metainfo"
appstreamcli validate-tree --no-net "$tree"
for manual in "$tree"/usr/share/man/{,zh_CN/}man1/{mingjing,mingjing-cli}.1.gz; do
    page=${manual#"$tree"/usr/share/man/}
    [[ -f $manual ]] || fail "no manual page $page"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man warns about $page: $warnings"
    # lexgrog knows the NAME section by its English or Chinese heading.
    lexgrog "$manual" >/dev/null || fail "lexgrog finds no NAME section in $page"
    title=$(zcat "$manual" | sed -n '/^\.TH /p')
    [[ $title == *"\"$package $version\""* ]] || fail "$page does not name $package $version: $title"
done
# Every option of --help is described in the manual page.
cli_manual=$(zcat "$tree/usr/share/man/man1/mingjing-cli.1.gz" | sed 's/\\-/-/g')
for option in $("$tree/usr/bin/mingjing-cli" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$cli_manual" || fail "mingjing-cli(1) does not describe $option"
done

# --- 3. Install into a fresh Debian root, run, purge ------------------------------------------
((EUID == 0)) || skip_fresh_root "making a Debian root needs root"
command -v debootstrap >/dev/null || skip_fresh_root "debootstrap is not installed"
unshare --mount true 2>/dev/null || skip_fresh_root "no mount namespace can be made here"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[[ -n $codename ]] || skip_fresh_root "/etc/os-release names no release"

# The Debian archives apt uses here, as "URI SUITE" for the release, its updates and security.
debian_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        awk '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
                           for (c = i + 2; c <= NF; c++) if ($c == "main") print $i, $(i + 1) }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        awk 'function flush() { if (types ~ /(^| )deb( |$)/ && comps ~ /(^| )main( |$)/ && enabled != "no") {
                                    nu = split(uris, u, " "); ns = split(suites, s, " ")
                                    for (a = 1; a <= nu; a++) for (b = 1; b <= ns; b++) print u[a], s[b] }
                                types = uris = suites = comps = enabled = "" }
             /^[ \t]*$/ { flush(); next }
             /^#/ { next }
             { key = tolower($1); sub(/:$/, "", key); $1 = "" ; sub(/^ +/, "")
               if (key == "types") types = $0; else if (key == "uris") uris = $0
               else if (key == "suites") suites = $0; else if (key == "components") comps = $0
               else if (key == "enabled") enabled = tolower($0) }
             END { flush() }' "$file"
    done
}
sources=$(debian_sources | awk -v c="$codename" '$2 == c || $2 == c "-updates" || $2 == c "-security"' | sort -u)
mirror=${MINGJING_DEBIAN_MIRROR:-$(awk -v c="$codename" '$2 == c { print $1; exit }' <<<"$sources")}
[[ -n $mirror ]] || skip_fresh_root "no Debian mirror for $codename in /etc/apt/sources.list*"
[[ -n $sources ]] || sources="$mirror $codename"

root=$work/root
cache=$work/cache
cleanup() {
    # Mounts live only in the namespace of the install step; never delete through one that stayed.
    if [[ -d $root ]]; then
        local mounts
        mounts=$(findmnt -rn -o TARGET)
        if grep -qF "$root" <<<"$mounts"; then
            echo "leaving $root: something is still mounted under it" >&2
        else
            rm -rf --one-file-system "$root"
        fi
    fi
}
trap cleanup EXIT
cleanup
mkdir -p "$cache/debootstrap" "$cache/apt"

# A fresh root is a week-old copy at most: debootstrap's result is kept as a tar file.
base=$cache/base-$codename.tar
if [[ -n $(find "$base" -mtime -7 2>/dev/null) ]]; then
    step "unpacking the fresh $codename root made earlier"
    mkdir "$root"
    tar -C "$root" -xf "$base"
else
    step "making a fresh $codename root from $mirror"
    debootstrap --variant=minbase --cache-dir="$cache/debootstrap" "$codename" "$root" "$mirror" \
        >"$work/debootstrap.log" 2>&1 ||
        { tail -n 20 "$work/debootstrap.log" >&2; skip_fresh_root "debootstrap failed"; }
    tar -C "$root" -cf "$base.new" . && mv "$base.new" "$base"
fi
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io" # a scratch root needs no fsync
while read -r uri suite; do
    echo "deb $uri $suite main"
done <<<"$sources" >"$root/etc/apt/sources.list"
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d" # start no services
chmod +x "$root/usr/sbin/policy-rc.d"
cp "$deb" "$root/tmp/package.deb"

cat >"$root/tmp/check-installed.sh" <<'INSIDE'
set -eu
fail() { echo "FAIL: $*" >&2; exit 1; }
package=$1 version=$2

apt-get update -q
apt-get install -y -q --no-install-recommends /tmp/package.deb
dpkg-query -W -f '${Status}\n' "$package" | grep -q "install ok installed" || fail "$package is not installed"
dpkg -L "$package" >/tmp/package-files
grep -qx /usr/bin/mingjing-cli /tmp/package-files || fail "dpkg -L lists no /usr/bin/mingjing-cli"

[ "$(mingjing-cli --version | head -n 1)" = "mingjing-cli (棠岚名镜) $version" ] || fail "mingjing-cli --version"
mingjing-cli --help >/dev/null
missing=$(ldd /usr/bin/mingjing /usr/bin/mingjing-cli | grep "not found" || true)
[ -z "$missing" ] || fail "libraries missing: $missing"

# Two files of one name in two folders form one group; their type comes from shared-mime-info.
mkdir -p /tmp/tree/甲 /tmp/tree/乙
head -c 2048 /dev/zero >/tmp/tree/甲/月亮代表我的心.mp3
head -c 4096 /dev/zero >/tmp/tree/乙/月亮代表我的心.mp3
mingjing-cli --format tsv /tmp/tree >/tmp/similar.tsv
[ "$(cut -f 2 /tmp/similar.tsv | sort -u)" = 月亮代表我的心 ] || fail "no group of the two files"
[ "$(grep -c . /tmp/similar.tsv)" -ge 2 ] || fail "the group holds fewer than two rows"
cut -f 3 /tmp/similar.tsv | grep -q 'MP3' || fail "no file type from shared-mime-info"

# The window starts and runs until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 10 mingjing >/tmp/window.log 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat /tmp/window.log >&2; fail "the window did not run (exit status $status)"; }

apt-get purge -y -q "$package"
! dpkg-query -W -f '${Status}\n' "$package" 2>/dev/null | grep -q "ok installed" || fail "$package is still installed"
left=0
while IFS= read -r path; do
    [ "$path" != /. ] || continue
    [ -e "$path" ] || [ -L "$path" ] || continue
    # A folder that another package owns stays, rightly.
    if [ -d "$path" ] && [ ! -L "$path" ] && dpkg -S "$path" >/dev/null 2>&1; then continue; fi
    echo "left behind: $path" >&2
    left=1
done </tmp/package-files
[ "$left" -eq 0 ] || fail "purging $package left files behind"
echo "installed, ran and purged $package $version"
INSIDE

step "installing, running and purging the package in the fresh root"
unshare --mount --propagation private -- /bin/sh -eu -c '
    root=$1 cache=$2 package=$3 version=$4
    mount -t proc proc "$root/proc"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
    mount --bind "$cache" "$root/var/cache/apt/archives"
    exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive /bin/sh /tmp/check-installed.sh "$package" "$version"
' check-package "$root" "$cache/apt" "$package" "$version" >"$work/install.log" 2>&1 ||
    { tail -n 40 "$work/install.log" >&2; fail "the install check in the fresh root failed (log: $work/install.log)"; }
tail -n 1 "$work/install.log"
step "done"
