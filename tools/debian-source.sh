# Sourced by the scripts that compile Debian's own sources of a C library (web-build.sh,
# fuzz.sh, android-build.sh); the caller sets `deps`, the folder the sources unpack under.
# Messages start with the calling script's name.

# apt-get source needs a deb-src entry; one of our own (the same archive and suites as
# the system's) is added once, as root, and its index read. libpng is the source every
# caller takes, so it is the one asked for.
deb_src_list=/etc/apt/sources.list.d/plumora-deb-src.sources
ensure_deb_src() {
  local name
  name=$(basename "$0" .sh)
  if apt-get source --print-uris -qq libpng1.6 >/dev/null 2>&1; then return; fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "$name: apt-get source needs a deb-src entry; as root, run tools/$name.sh once" >&2
    exit 1
  fi
  echo "$name: adding $deb_src_list"
  cat > "$deb_src_list" <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  apt-get update -q >/dev/null
}

# fetch PACKAGE DIR: the unpacked Debian source (with Debian's patches) in DIR, once.
fetch() {
  local package=$1 dir=$2
  [ -d "$dir" ] && return
  ensure_deb_src
  local tmp=$deps/fetch-$package
  rm -rf "$tmp" && mkdir -p "$tmp"
  (cd "$tmp" && apt-get source -q "$package" >/dev/null 2>&1) || {
    echo "$(basename "$0" .sh): apt-get source $package failed" >&2
    exit 1
  }
  mv "$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -1)" "$dir"
  rm -rf "$tmp"
}
