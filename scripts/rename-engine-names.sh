#!/usr/bin/env bash
# Renames the engine's own lower-camel functions to the engine's PascalCase style, over the
# whole tree (the engine and every caller). Run from the repository root; idempotent (a
# second run changes nothing), so it can be re-run after other branches are merged:
#   scripts/rename-engine-names.sh && make tidy
# Host-engine property accessors (transform(), gameObject(), sizeDelta(), ...) keep their
# names on purpose: see engine/.clang-tidy.
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"

# old-name new-name: member functions of the engine, renamed at their declaration and at
# every call (".old(", "->old(", "::old(" and a declaration "old() const").
RENAMES=(
  "initialized IsInitialized"   # engine::Application, beside ContentCatalog::IsInitialized()
  "generation Generation"       # engine::GlyphAtlas
  "collectCount CollectCount"   # engine::UISystem
)

mapfile -t files < <(git ls-files -- 'base/*' 'engine/*' 'boot/*' 'framework/*' 'tables/*' 'game/*' 'app/*' \
  'tools/*' 'tests/*' 'bench/*' 'fuzz/*' | grep -E '\.(h|hpp|inl|cpp|c)$')

changed=0
for pair in "${RENAMES[@]}"; do
  read -r old new <<<"$pair"
  # Calls through an object, a pointer or a class, and the declaration (with its body).
  pattern="([.>:])${old}\(|^([[:space:]]*(static |virtual |inline |constexpr )*[A-Za-z0-9_:<>*& ]+[ *&])${old}\(\) const"
  mapfile -t hits < <(grep -lE "$pattern" "${files[@]}" || true)
  for f in "${hits[@]}"; do
    sed -E -i "s/([.>:])${old}\(/\1${new}(/g; s/^([[:space:]]*(static |virtual |inline |constexpr )*[A-Za-z0-9_:<>*& ]+[ *&])${old}\(\) const/\1${new}() const/" "$f"
    echo "renamed ${old} -> ${new} in $f"
    changed=$((changed + 1))
  done
done
echo "rename-engine-names: ${changed} file edit(s)"
