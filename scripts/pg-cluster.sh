#!/usr/bin/env bash
# A throw-away PostgreSQL 15 cluster for the tests, owned by user postgres,
# listening only on a Unix socket in a temporary folder.
#
#   source scripts/pg-cluster.sh   -> starts it, exports ZORVA_PG_HOST/ZORVA_PG_PORT,
#                                     and stops it when the calling shell exits.
pg_bin=/usr/lib/postgresql/15/bin
pg_dir=$(mktemp -d /tmp/zorva-pg.XXXXXX)
chmod 755 "$pg_dir"
chown postgres:postgres "$pg_dir"
pg_port=${ZORVA_PG_PORT:-55432}

as_postgres() { runuser -u postgres -- "$@"; }

as_postgres "$pg_bin/initdb" -D "$pg_dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$pg_dir/initdb.log" 2>&1 \
  || { cat "$pg_dir/initdb.log"; return 1 2>/dev/null || exit 1; }
as_postgres "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w -t 60 \
  -o "-c listen_addresses='' -c unix_socket_directories='$pg_dir' -p $pg_port -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
  start >/dev/null \
  || { cat "$pg_dir/server.log"; return 1 2>/dev/null || exit 1; }

export ZORVA_PG_HOST="$pg_dir"
export ZORVA_PG_PORT="$pg_port"
export ZORVA_PG_USER=postgres

zorva_pg_stop() {
  runuser -u postgres -- "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
}
trap zorva_pg_stop EXIT
echo "PostgreSQL test cluster on socket $pg_dir port $pg_port"
