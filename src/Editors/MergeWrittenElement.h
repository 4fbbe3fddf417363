#pragma once
// Brings an element of a data file up to date with what an object writes of
// itself, keeping only what no writer of the element knows of, so that a
// developer's save never loses what the file holds beside the edit, and an
// edit that brings a value back to its default is saved as well.
#include <string>
#include <vector>

class TiXmlElement;

// - The written attributes come first, in the writer's order and with its
//   texts, then the old attributes of names the writer neither writes nor
//   owns, in their order. An owned attribute the writer leaves out (as it
//   does while the value holds its default) goes.
// - For every name of child element that is written or owned, the target's
//   children of that name become the written ones, standing where the first
//   old one of that name stood (at the end when there was none): each
//   written child is merged into its twin, the first old child of that name
//   not yet taken whose key attributes hold the same texts (a missing one
//   counting as empty, so children without keys pair by rank); old children
//   of that name left without a twin go, so an emptied list leaves none
//   behind.
// - Children of other names stay where they are, and so does text.
// The same rules hold for the children merged into their twins.
struct ElementMerge
{
    std::vector<std::string> keys = {"name"};
    std::vector<std::string> ownedAttributes;
    std::vector<std::string> ownedChildren;
};
void MergeWrittenElement(TiXmlElement& target, const TiXmlElement& written, const ElementMerge& how = ElementMerge());

// For a writer that writes itself over the element of an earlier save, and
// clears what it owns so that a value left out at its default is not kept
// from before: the attribute with the text when write holds, else none of
// that name.
void WriteOrClearAttribute(TiXmlElement& element, const char* name, bool write, const std::string& text);
// Every child element of that name goes.
void RemoveChildren(TiXmlElement& element, const char* name);
// The child of that name to write over: the first old one, the others of
// that name gone, or a new one at the end. What its writer owns is cleared
// by the writer as for the element itself.
TiXmlElement* ChildToWriteOver(TiXmlElement& element, const char* name);
