#pragma once
// Board-wide highlight operations: the linkable group of a ball, the bridging path of a fast
// drag, tinting sets of balls and switching every outline or light off.
#include <vector>

#include "engine/Math.h"

class IColorableComponent;
class IHighlightableComponent;

class HighlightManager {
  public:
    /// The group being built by GetNearMatches.
    static std::vector<IColorableComponent*> itemToDestroyGlobalList;

    /// The linkable group of `item`, the item itself first: the touching balls of its colour
    /// (and wild ones), and theirs, depth first. The list is `itemToDestroyGlobalList`, valid
    /// until the next call.
    static const std::vector<IColorableComponent*>& GetNearMatches(IColorableComponent* item);
    static void GetNearMatchesRecursively(IColorableComponent* item, int selectedColor);
    /// The group a chain of `chainColor` begun on `item` could use, the item first, without
    /// touching any colour: a wild ball in it links as `chainColor`. For looking at the board
    /// (hints, the bot) while no chain is being dragged.
    static std::vector<IColorableComponent*> GetGroup(IColorableComponent* item, int chainColor);
    /// The same into `group` (cleared first).
    static void GetGroup(IColorableComponent* item, int chainColor,
                         std::vector<IColorableComponent*>& group);

    /// The path of group balls from the chain ball nearest to `item` towards it, into `path`
    /// (cleared first).
    static void GetLinePath(IHighlightableComponent* item,
                            IHighlightableComponent*& closestSelectedItem,
                            const std::vector<IHighlightableComponent*>& list,
                            std::vector<IHighlightableComponent*>& path);
    static void GetPathRecursively(IHighlightableComponent* item, engine::Vector2 direction,
                                   std::vector<IHighlightableComponent*>& countedItems,
                                   IHighlightableComponent* destItem);

    /// Tints every sprite of each ball and switches its circle light on.
    static void WhiteOtherObjects(const std::vector<IHighlightableComponent*>& items,
                                  engine::Color color);
    static void DisableOutline();
    static void DisableCircleLight();
};
