/*
 * Finds a graphic's rect transform through its object, adding a missing one.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace pobbin {

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

}  // namespace pobbin
