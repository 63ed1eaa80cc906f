#pragma once
// Which of the thumbnail service's two look-ups knows a key.

enum class ThumbType { Texture = 0, Sprite = 1, NotFound = 2 };
