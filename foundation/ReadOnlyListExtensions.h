#pragma once

#include <vector>

#include "foundation/ListTraits.h"

namespace ZarvikEngine {

// Find-all and for-each over a read-only list, as CollectionExtensions does over a list.
class ReadOnlyListExtensions {
public:
    // Always a new list; with no predicate it holds every element.
    template <listdetail::ReadOnlyList L>
    static std::vector<listdetail::ElementOf<L>> FindAll(
        const L& thisList, const listdetail::Predicate<listdetail::ElementOf<L>>& elementMatch) {
        return listdetail::FindAll(thisList, elementMatch);
    }

    template <listdetail::ReadOnlyList L>
    static void ForEach(const L& thisList,
                        const listdetail::Action<listdetail::ElementOf<L>>& elementAction) {
        listdetail::ForEach(thisList, elementAction);
    }
};

}  // namespace ZarvikEngine
