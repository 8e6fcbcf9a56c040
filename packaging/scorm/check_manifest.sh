#!/usr/bin/env bash
# Validates the imsmanifest.xml of an unpacked SCORM package against the
# schema files the package carries (xmllint --schema). xmllint takes one
# schema: a small driver beside the manifest imports each namespace the
# manifest uses from the package's own files, so that every extension
# element is checked too.
# Usage: packaging/scorm/check_manifest.sh FOLDER   (status 0: valid)
set -euo pipefail
folder=${1:?usage: check_manifest.sh FOLDER}
manifest="$folder/imsmanifest.xml"
[ -f "$manifest" ] || { echo "check_manifest.sh: $manifest is missing" >&2; exit 1; }

if [ -f "$folder/imscp_rootv1p1p2.xsd" ]; then
  schemas=("http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd"
           "http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd"
           "http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd")
else
  schemas=("http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd"
           "http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd"
           "http://www.adlnet.org/xsd/adlseq_v1p3 adlseq_v1p3.xsd"
           "http://www.adlnet.org/xsd/adlnav_v1p3 adlnav_v1p3.xsd"
           "http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd")
fi
driver=$(mktemp "$folder/.check-XXXXXX.xsd")
trap 'rm -f "$driver"' EXIT
{
  echo '<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema">'
  for s in "${schemas[@]}"; do
    read -r namespace file <<<"$s"
    [ -f "$folder/$file" ] || { echo "check_manifest.sh: the package lacks $file" >&2; exit 1; }
    echo "  <xsd:import namespace=\"$namespace\" schemaLocation=\"$file\"/>"
  done
  echo '</xsd:schema>'
} >"$driver"
xmllint --noout --nonet --schema "$driver" "$manifest"
