#pragma once

// Part names and relationship targets: resolving, relativising and comparing them.

#include <string>

namespace tessary::docx {

// Part names are compared without regard to ASCII case, as OPC requires.
std::string PartKey(const std::string& partName);
// The folder of a part name with its closing "/" ("word/" for "word/document.xml").
std::string PartFolder(const std::string& partName);
// The part a relationship target names, seen from sourcePart ("" for the package):
// percent-decoded, "." and ".." resolved, no leading "/".
std::string ResolvePartTarget(const std::string& sourcePart, const std::string& target);
// The target to write for partName in a relationship of sourcePart.
std::string RelativeTarget(const std::string& sourcePart, const std::string& partName);
// desired with its trailing number replaced ("word/media/image1.png", 3 -> ".../image3.png").
std::string NumberedName(const std::string& desired, int number);

}  // namespace tessary::docx
