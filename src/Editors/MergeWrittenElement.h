#pragma once
// Brings an element of a data file up to date with what an object writes of
// itself, keeping all that the writer does not know of, so that a
// developer's save never loses what the file holds beside the edit.
#include <string>
#include <vector>

class TiXmlElement;

// - The written attributes come first, in the writer's order and with its
//   texts, then the old attributes the writer does not write, in their
//   order. With attributesInPlace the old attributes keep their places
//   instead, the written texts going over those of their names and the new
//   names following (as when the writer writes into the old element).
// - For every name of child element that is written, the target's children
//   of that name become the written ones, standing where the first old one
//   of that name stood (at the end when there was none): each written child
//   is merged into its twin, the first old child of that name not yet taken
//   whose key attributes hold the same texts (a missing one counting as
//   empty); old children of that name left without a twin go.
// - Children of names that are not written stay where they are, and so does
//   text, except for the names of lists: those are the writer's even when it
//   writes none of them, so an emptied list leaves none behind.
// A writer that leaves out an attribute while it holds its default cannot
// clear an old one that way: edits that may bring a value back to its
// default need a writer that writes it.
struct ElementMerge
{
    std::vector<std::string> keys = {"name"};
    std::vector<std::string> lists;
    bool attributesInPlace = false;
};
void MergeWrittenElement(TiXmlElement& target, const TiXmlElement& written, const ElementMerge& how = ElementMerge());
