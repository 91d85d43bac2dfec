/*
 * Caches the cell's rect on waking; rectTransform() is null before that.
 */
#include "game/ui/loopview/UILoopViewCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void UILoopViewCell::Awake() { rectTransform_ = EnsureRect(gameObject()); }
