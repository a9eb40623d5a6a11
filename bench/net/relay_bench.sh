#!/usr/bin/env bash
# Relay benchmark: romp-bots relay against romp-server pinned to one core, for
# R = 1, 10, 50, 200, 1000 rooms of 4 clients at 20 Hz, 32-byte reliable events.
# Prints the driver's JSON line per R and the server's cost from its metrics page:
# CPU per delivery over the sending window and resident memory per connected client.
#   bench/net/relay_bench.sh ROMP_SERVER ROMP_BOTS [SECONDS] [ROOMS...]
# Everything binds to 127.0.0.1 and every run stops by itself.
# ROMP_TRANSPORT (udp or enet) picks the transport of server and bots; unset, both use
# their default.
# ROMP_BENCH_STEER=1 (root only) models separate hosts: Receive Packet Steering on the
# loopback device hands the receiving side of every datagram (softirq, socket queueing,
# wake-up) to other cores, so the server's figure holds only what its own host would pay.
# ROMP_BENCH_STEER_CPUS picks those cores (default: every core but the server's). The
# previous setting is put back on exit.
set -euo pipefail
server_bin="$1"
bots_bin="$2"
seconds="${3:-10}"
shift $(( $# >= 3 ? 3 : $# ))
rooms_list=("$@")
[[ ${#rooms_list[@]} -eq 0 ]] && rooms_list=(1 10 50 200 1000)
# Server and bots each get their own cores; override to share the machine with others.
server_cores="${ROMP_SERVER_CORES:-0}"
transport_args=()
[[ -n "${ROMP_TRANSPORT:-}" ]] && transport_args=(--transport "$ROMP_TRANSPORT")
bots_cores="${ROMP_BOTS_CORES:-1-$(( $(nproc) - 1 ))}"
work="$(mktemp -d)"
server_pid=""
bots_pid=""
rps_file=/sys/class/net/lo/queues/rx-0/rps_cpus
saved_rps=""
cleanup() {
  [[ -n "$bots_pid" ]] && kill "$bots_pid" 2>/dev/null || true
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true
  if [[ -n "$saved_rps" ]]; then
    echo "$saved_rps" >"$rps_file" && echo "relay_bench: loopback rps_cpus back to $saved_rps" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM  # through cleanup, so a steered loopback is put back

cpu_list() { # cpu_list "0,3-5" -> 0 3 4 5
  local part
  for part in ${1//,/ }; do
    if [[ $part == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
  done
}
cpu_mask() { # cpu_mask CPU... -> the hex mask sysfs takes, in comma-separated 32-bit words
  local words=() cpu w out=""
  for cpu in "$@"; do
    w=$((cpu / 32))
    words[w]=$(( ${words[w]:-0} | (1 << (cpu % 32)) ))
  done
  for ((w = ${#words[@]} - 1; w >= 0; w--)); do
    out+=$(printf '%08x' "${words[w]:-0}")
    ((w > 0)) && out+=","
  done
  echo "$out"
}
mapfile -t server_cpu_ids < <(cpu_list "$server_cores")

if [[ "${ROMP_BENCH_STEER:-0}" == 1 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "relay_bench: ROMP_BENCH_STEER=1 writes $rps_file, which needs root;" \
      "run as root or without it" >&2
    exit 2
  fi
  if [[ -n "${ROMP_BENCH_STEER_CPUS:-}" ]]; then
    mapfile -t steer_cpu_ids < <(cpu_list "$ROMP_BENCH_STEER_CPUS")
  else
    steer_cpu_ids=()
    for ((c = 0; c < $(nproc); c++)); do
      [[ " ${server_cpu_ids[*]} " == *" $c "* ]] || steer_cpu_ids+=("$c")
    done
  fi
  previous=$(cat "$rps_file")
  mask=$(cpu_mask "${steer_cpu_ids[@]}")
  echo "$mask" >"$rps_file"
  saved_rps="$previous"
  echo "relay_bench: loopback rps_cpus $previous -> $mask (receive work on CPUs" \
    "${steer_cpu_ids[*]}; server on $server_cores)" >&2
fi

# Softirq time (jiffies, /proc/stat) and NET_RX runs (/proc/softirqs) on the server's cores
# and on all cores: shows where the receiving side of the datagrams ran.
softirq_sample() {
  local ids=" ${server_cpu_ids[*]} "
  awk -v ids="$ids" '$1 ~ /^cpu[0-9]+$/ { c = substr($1, 4); all += $8; if (index(ids, " " c " ")) mine += $8 }
    END { printf "%d %d", mine, all }' /proc/stat
  printf ' '
  awk -v ids="$ids" '$1 == "NET_RX:" { for (i = 2; i <= NF; i++) { all += $i; if (index(ids, " " (i - 2) " ")) mine += $i } }
    END { printf "%d %d", mine, all }' /proc/softirqs
}

metric() { # metric FILE NAME
  awk -v n="$2" '$1 == n { print $2 }' "$1"
}
fetch() { # fetch OUT
  curl -s --max-time 2 "http://127.0.0.1:$metrics_port/" >"$1" || : >"$1"
}

for rooms in "${rooms_list[@]}"; do
  # A fresh server per R, so its memory figure belongs to this R alone.
  taskset -c "$server_cores" "$server_bin" --port 0 --metrics-port 0 --status-seconds 0 --log-level warning "${transport_args[@]}" ${ROMP_SERVER_ARGS:-} \
    >"$work/server.out" 2>&1 &
  server_pid=$!
  for _ in $(seq 50); do grep -q listening "$work/server.out" && break; sleep 0.1; done
  addr=$(grep -o '127.0.0.1:[0-9]*' "$work/server.out" | head -n 1)
  metrics_port=$(grep -o 'metrics on port [0-9]*' "$work/server.out" | awk '{print $4}')
  fetch "$work/base"
  base_rss=$(metric "$work/base" rss_kilobytes)
  taskset -c "$bots_cores" "$bots_bin" relay --server "$addr" --rooms "$rooms" --per-room 4 \
    --hz 20 --bytes 32 --seconds "$seconds" "${transport_args[@]}" >"$work/bots.json" 2>"$work/bots.err" &
  bots_pid=$!
  # Sample the server once a second; the sending window is where deliveries rise.
  : >"$work/samples"
  while kill -0 $bots_pid 2>/dev/null; do
    fetch "$work/m"
    echo "$(metric "$work/m" cpu_microseconds) $(metric "$work/m" events_relayed) $(metric "$work/m" rss_kilobytes) $(metric "$work/m" clients) $(softirq_sample) $(metric "$work/m" udp_datagrams_sent) $(metric "$work/m" loop_longest_pass_microseconds)" >>"$work/samples"
    sleep 1
  done
  wait $bots_pid || { cat "$work/bots.err"; exit 1; }
  bots_pid=""  # gone: the exit clean-up must not signal a reused id
  cat "$work/bots.json"
  awk -v base="$base_rss" -v rooms="$rooms" -v ncores="${#server_cpu_ids[@]}" -v hz="$(getconf CLK_TCK)" '
    { cpu[NR] = $1; ev[NR] = $2; rss[NR] = $3; cl[NR] = $4; sq[NR] = $5; sqall[NR] = $6; rx[NR] = $7; rxall[NR] = $8; dg[NR] = $9 + 0; pass[NR] = $10 + 0 }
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
      secs = (last > first) ? last - first : 1
      # Share of the server cores spent in softirq, and of all NET_RX runs that ran there.
      soft = (sq[last] - sq[first]) / (secs * hz * ncores)
      softall = (sqall[last] - sqall[first]) / (secs * hz)
      rxshare = (rxall[last] > rxall[first]) ? (rx[last] - rx[first]) / (rxall[last] - rxall[first]) : 0
      dgs = (dg[last] - dg[first]) / secs  # datagrams the server sent (our transport only)
      # The longest loop pass while the clients sent (each sample: since the previous one).
      longest = 0
      for (i = first + 1; i <= last; i++) if (pass[i] > longest) longest = pass[i]
      # The same without the softirq time of the server cores: on loopback that is the
      # receiving side of the datagrams the server sends (or, steered, the wake-ups of the
      # cores that do it), which separate hosts would not charge to the server.
      own = (last > first && ev[last] > ev[first]) ? (cpu[last] - cpu[first] - (sq[last] - sq[first]) * 1e6 / hz) / (ev[last] - ev[first]) : 0
      printf "{\"rooms\": %d, \"server_cpu_us_per_delivery\": %.2f, \"server_us_per_delivery_without_softirq\": %.2f, \"server_core_busy\": %.2f, \"server_kb_per_client\": %.2f, \"clients_seen\": %d, \"server_core_softirq\": %.2f, \"all_cores_softirq\": %.2f, \"net_rx_on_server_core\": %.2f, \"server_datagrams_out_per_s\": %.0f, \"longest_pass_ms\": %.1f}\n", rooms, us, own, busy, kb, maxcl, soft, softall, rxshare, dgs, longest / 1000
    }' "$work/samples"
  kill -TERM $server_pid
  wait $server_pid || true
  server_pid=""
done
