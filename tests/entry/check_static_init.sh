#!/bin/sh
# Start-up runs from the plug-in's load-time constructor, which may run before the dynamic
# initialisers of other translation units. So the plug-in's code must not rely on any: only
# Qt's resource registration (harmless in either order) may have one.
lib="$1"
offenders=$(nm -C "$lib" | grep '_GLOBAL__sub_I_' | grep -v '_GLOBAL__sub_I_qrc_')
if [ -n "$offenders" ]; then
    echo "Objects with dynamic initialisation in $lib (use function-local statics):"
    echo "$offenders"
    exit 1
fi
echo "no dynamic initialisation outside resources"
