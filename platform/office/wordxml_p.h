#pragma once
// Small helpers on WordprocessingML nodes.

#include <QString>
#include <cstring>
#include <pugixml.hpp>
#include <vector>

namespace office::detail {

inline bool Is(pugi::xml_node n, const char* name) { return n && std::strcmp(n.name(), name) == 0; }
inline QString Q(const pugi::char_t* s) { return QString::fromUtf8(s); }
inline std::string U(const QString& s) { return s.toStdString(); }

bool IsContainer(pugi::xml_node n); // body, cell, header, footer...
bool IsMarker(pugi::xml_node n); // bookmark and proofing marks: no text of their own
pugi::xml_node FirstContent(pugi::xml_node p); // the first child after w:pPr
pugi::xml_node Ancestor(pugi::xml_node n, const char* name); // self included
pugi::xml_node ParagraphOf(pugi::xml_node n);

// A child in the order the schema fixes (Word refuses misordered properties).
pugi::xml_node OrderedChild(pugi::xml_node parent, const char* name);
pugi::xml_node PropsOf(pugi::xml_node n); // pPr of p, rPr of r, tcPr of tc, tblPr of tbl, trPr of tr
void SetVal(pugi::xml_node n, const char* attr, const QString& value);
// An on/off run property and its complex-script twin ("w:b", "w:bCs").
void SetOnOff(pugi::xml_node rPr, const char* name, const char* csName, bool on);

// Tables

std::vector<pugi::xml_node> RowsOf(pugi::xml_node tbl);
pugi::xml_node TableOf(pugi::xml_node tc); // empty unless the cell is in a row of a table
std::vector<pugi::xml_node> CellsOf(pugi::xml_node tr);
int GridSpan(pugi::xml_node tc);
int GridIndex(pugi::xml_node tc);
pugi::xml_node CellAtGrid(pugi::xml_node tr, int grid);
void ClearCell(pugi::xml_node tc); // one empty paragraph that keeps the first one's formats
pugi::xml_node AppendRowCopy(pugi::xml_node tr);
QString CellText(pugi::xml_node tc);

// Text
QString ParagraphText(pugi::xml_node p); // non-text content as U+FFFC
int NodeLength(pugi::xml_node n); // characters a child of a paragraph stands for
pugi::xml_node SplitRun(pugi::xml_node r, int at); // returns the second half
QString VbColorToHex(long vbColor); // "auto" for wdColorAutomatic

} // namespace office::detail
