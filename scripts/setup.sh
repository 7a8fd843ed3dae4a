# shellcheck shell=bash
# What ./run, ./test and .ci/run share. Progress goes to standard error, which leaves standard output to the
# program that follows.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

say() { echo "==> $*" >&2; }

fail() {
  echo "$*" >&2
  exit 1
}

as_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

missing_packages() {
  local installed
  installed=$(dpkg-query --show --showformat '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
  grep -vE '^(#|$)' "$root/packages.txt" | grep -vxF "$installed" || true
}

install_packages() {
  if ! command -v dpkg-query >/dev/null; then
    say "This is not Debian; the equivalents of packages.txt must be installed already"
    return
  fi
  local missing
  mapfile -t missing < <(missing_packages)
  ((${#missing[@]} > 0)) || return 0
  ((EUID == 0)) || command -v sudo >/dev/null || fail "There is no sudo. As root, install: ${missing[*]}"

  say "Installing ${missing[*]}"
  as_root apt-get update >&2 </dev/null || say "Going on with the package lists as they are"
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install --yes --no-install-recommends "${missing[@]}" >&2 </dev/null
}

# The lesser of what the machine has free and what a container allows.
available_megabytes() {
  local megabytes file limit
  megabytes=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
  for file in /sys/fs/cgroup/memory.max /sys/fs/cgroup/memory/memory.limit_in_bytes; do
    limit=$(cat "$file" 2>/dev/null) || continue
    if [[ $limit =~ ^[0-9]+$ ]] && ((limit >> 20 < megabytes)); then megabytes=$((limit >> 20)); fi
  done
  echo "$megabytes"
}

# One job a processor, as far as each can have the memory that a large file takes to compile.
job_count() {
  local processors by_memory
  processors=$(nproc)
  by_memory=$(($(available_megabytes) / 900))
  echo "${KESTRUNE_JOBS:-$((by_memory < 1 ? 1 : by_memory < processors ? by_memory : processors))}"
}

# build PRESET FOLDER [TARGET...]
build() {
  local preset=$1 folder=$root/$2
  shift 2
  mkdir -p "$folder"
  (
    # A second player's ./run waits for the first one's build.
    flock 9
    if [[ ! -f $folder/build.ninja ]]; then
      say "Configuring ($preset)"
      cmake -S "$root" --preset "$preset"
    fi
    say "Building ($preset)"
    ninja -C "$folder" -j "$(job_count)" "$@"
  ) 9>"$folder/.lock" >&2 </dev/null
}

# run_tests FOLDER [CTEST FLAG...]
run_tests() {
  local folder=$root/$1
  shift
  say "Testing"
  ctest --test-dir "$folder" --parallel "$(job_count)" --output-on-failure --no-tests=error "$@"
}
