#pragma once
// How long a text stays on screen: its laid-out words' bytes times the
// game's text speed, read faster the longer the text is.
class TText;

// Seconds: with n the bytes of all words of all lines and s the text speed,
// n x s / 5 below 20 bytes, n x s / 10 below 50, n x s x 0.09 from 50 on;
// 0 for no text.
float TextShowTime(TText* text);
