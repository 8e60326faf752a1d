#pragma once

class CFont;

// The widgets' font when the skin names none: Arial, 14 pixels, bold. The caller deletes it.
void CreateDefaultFont(CFont* font);
