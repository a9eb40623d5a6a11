#!/usr/bin/env bash
# Relay benchmark: romp-bots relay against romp-server pinned to one core, for
# R = 1, 10, 50, 200, 1000 rooms of 4 clients at 20 Hz, 32-byte reliable events.
# Prints the driver's JSON line per R and the server's cost from its metrics page:
# CPU per delivery over the sending window and resident memory per connected client.
#   bench/net/relay_bench.sh ROMP_SERVER ROMP_BOTS [SECONDS] [ROOMS...]
# Everything binds to 127.0.0.1 and every run stops by itself.
set -euo pipefail
server_bin="$1"
bots_bin="$2"
seconds="${3:-10}"
shift $(( $# >= 3 ? 3 : $# ))
rooms_list=("$@")
[[ ${#rooms_list[@]} -eq 0 ]] && rooms_list=(1 10 50 200 1000)
# Server and bots each get their own cores; override to share the machine with others.
server_cores="${ROMP_SERVER_CORES:-0}"
bots_cores="${ROMP_BOTS_CORES:-1-$(( $(nproc) - 1 ))}"
work="$(mktemp -d)"
trap 'kill $server_pid 2>/dev/null || true; rm -rf "$work"' EXIT

metric() { # metric FILE NAME
  awk -v n="$2" '$1 == n { print $2 }' "$1"
}
fetch() { # fetch OUT
  curl -s --max-time 2 "http://127.0.0.1:$metrics_port/" >"$1" || : >"$1"
}

for rooms in "${rooms_list[@]}"; do
  # A fresh server per R, so its memory figure belongs to this R alone.
  taskset -c "$server_cores" "$server_bin" --port 0 --metrics-port 0 --status-seconds 0 --log-level warning ${ROMP_SERVER_ARGS:-} \
    >"$work/server.out" 2>&1 &
  server_pid=$!
  for _ in $(seq 50); do grep -q listening "$work/server.out" && break; sleep 0.1; done
  addr=$(grep -o '127.0.0.1:[0-9]*' "$work/server.out" | head -n 1)
  metrics_port=$(grep -o 'metrics on port [0-9]*' "$work/server.out" | awk '{print $4}')
  fetch "$work/base"
  base_rss=$(metric "$work/base" rss_kilobytes)
  taskset -c "$bots_cores" "$bots_bin" relay --server "$addr" --rooms "$rooms" --per-room 4 \
    --hz 20 --bytes 32 --seconds "$seconds" >"$work/bots.json" 2>"$work/bots.err" &
  bots_pid=$!
  # Sample the server once a second; the sending window is where deliveries rise.
  : >"$work/samples"
  while kill -0 $bots_pid 2>/dev/null; do
    fetch "$work/m"
    echo "$(metric "$work/m" cpu_microseconds) $(metric "$work/m" events_relayed) $(metric "$work/m" rss_kilobytes) $(metric "$work/m" clients)" >>"$work/samples"
    sleep 1
  done
  wait $bots_pid || { cat "$work/bots.err"; exit 1; }
  cat "$work/bots.json"
  awk -v base="$base_rss" -v rooms="$rooms" '
    { cpu[NR] = $1; ev[NR] = $2; rss[NR] = $3; cl[NR] = $4 }
    END {
      first = 0; last = 0; maxrss = 0; maxcl = 0
      for (i = 2; i <= NR; i++) {
        if (ev[i] > ev[i-1] && ev[i-1] > 0 && first == 0) first = i - 1
        if (ev[i] > ev[i-1]) last = i
      }
      for (i = 1; i <= NR; i++) if (cl[i] > maxcl) { maxcl = cl[i]; maxrss = rss[i] }
      us = (last > first && ev[last] > ev[first]) ? (cpu[last] - cpu[first]) / (ev[last] - ev[first]) : 0
      busy = (last > first) ? (cpu[last] - cpu[first]) / ((last - first) * 1e6) : 0
      kb = maxcl > 0 ? (maxrss - base) / maxcl : 0
      printf "{\"rooms\": %d, \"server_cpu_us_per_delivery\": %.2f, \"server_core_busy\": %.2f, \"server_kb_per_client\": %.2f, \"clients_seen\": %d}\n", rooms, us, busy, kb, maxcl
    }' "$work/samples"
  kill -TERM $server_pid
  wait $server_pid || true
done
