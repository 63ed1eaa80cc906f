#pragma once
// The form the translation tables are written in.

enum class LanguageParserType { JSONParser = 0, XMLParser = 1 };
