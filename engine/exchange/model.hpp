// The exchange file ("timetable-exchange", version 1) as plain records.
//
// Numbers stay doubles, as the interface reads them: an accepted file may
// hold any integer a double can (periods 1e300 passes validation), and
// readers that need a narrower type must check the range themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/value.hpp"

namespace exchange {

struct Day {
    std::string id;  // "mon" … "sun"
    std::string label;
    double periods = 0;  // an integer ≥ 1
};

struct Teacher {
    std::string id;
    std::string name;
};

struct SchoolClass {
    std::string id;
    std::optional<double> grade;  // absent for a class outside the grade structure
    std::string code;
    std::string label;
};

struct Room {
    std::string id;
    std::string name;
};

struct Subject {
    std::string id;
    std::string name;
    std::optional<std::string> short_name;
    std::optional<std::string> group;
};

// One period of teaching in one slot.
struct Lesson {
    std::string id;
    std::string day;
    double period = 0;
    std::optional<std::string> subject_id;
    std::vector<std::string> teacher_ids;
    std::vector<std::string> class_ids;
    std::vector<std::string> room_ids;
    std::optional<std::string> link_id;
};

// A teacher's blocked period.
struct Block {
    std::string teacher_id;
    std::string day;
    double period = 0;
};

struct Document {
    double version = 1;
    std::string name;
    std::string exported_at;
    std::string exported_by;
    std::vector<Day> days;
    std::vector<Teacher> teachers;
    std::vector<SchoolClass> classes;
    std::vector<Room> rooms;
    std::vector<Subject> subjects;
    std::vector<Lesson> lessons;
    std::vector<Block> blocks;
    json::Value extensions;  // one member per application identifier
};

// The member a JavaScript reader sees: of repeated keys, the last one.
// nullptr when absent or when `object` is not an object.
const json::Value* field(const json::Value& object, std::string_view key);

// The records of a document that validate() accepted. Anything of the wrong
// shape (which an accepted document never holds) reads as empty or zero.
Document read_document(const json::Value& root);

}  // namespace exchange
