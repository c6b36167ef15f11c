// The JSON reader on a document and paths from the input: every question
// and every change a caller can make, in an order the input picks.
// Input: JSON text, then paths and values, separated by 0x1E; the first
// byte of each step picks the operation.
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "updater/json/json_script.h"

using lumo::fuzz::FuzzInput;
using lumo::updater::JsonScript;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  JsonScript json;
  json.Parse(input.TakePart());
  JsonScript copy = json;  // shares the document
  for (int step = 0; step < 16 && !input.empty(); ++step) {
    const uint8_t op = input.TakeByte();
    const bool as_json = (op & 0x80) != 0;
    const int index = input.TakeInt(-3, 12);
    const lumo::text::Text path = input.TakePart();
    std::vector<lumo::text::Text> names;
    lumo::text::Text resolved = path;
    switch (op % 16) {
      case 0: json.TypeOf(path); json.ResolvePath(resolved); break;
      case 1: json.GetText(path, as_json); break;
      case 2: json.MemberNames(names, path); break;
      case 3: json.ArrayCount(path); json.GetNumber(path); break;
      case 4: json.GetObject(path).ToJson(); break;
      case 5: json.GetItemObject(index, path).ToJson(); break;
      case 6: json.GetItemText(index, path, as_json); break;
      case 7: json.GetJson(path); break;
      case 8: json.SetValue(path, input.TakePart(), as_json); break;
      case 9: json.SetExpression(path, input.TakePart()); break;
      case 10: json.AppendItem(input.TakePart(), path, as_json); break;
      case 11: json.SetItem(index, path, input.TakePart(), as_json); break;
      case 12: json.RemoveItem(index, path); break;
      case 13: json.DeleteMember(path); break;
      case 14: json.SetNumber(path, index * 0.5); break;
      case 15: json.Parse(path); break;
    }
  }
  json.ToJson();
  copy.ToJson();
  return 0;
}
