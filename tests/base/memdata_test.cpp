/*
 * Checks the in-memory data set: its two hidden leading fields, record ids, the update status kept
 * per record, text conversion for each field type, editing states with post and cancel,
 * navigation, bookmarks, locating and the events sent to observers. The fixture defines Num,
 * Amount, Day and a six-byte Name and opens the set; its helpers append a named row or list names
 * from first to last. Field indexes count the hidden RecId and UpdateStatus, so Num is field 2 and
 * Name is field 5. A last group checks packed records, and checks the bulk AppendTexts path
 * against SetAsString.
 */
#include "base/memdata.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/text.h"

namespace vorax {
namespace {

// Keeps every event in arrival order so a test can compare the whole sequence.
class TRecorder : public TDataSetObserver {
public:
    void DataSetEvent(const TDataEvent& event) override { Events.push_back(event); }
    std::vector<TDataEvent> Events;
};

class MemDataSetTest : public ::testing::Test {
protected:
    MemDataSetTest() {
        Data.AddField("Num", TFieldType::Integer);
        Data.AddField("Amount", TFieldType::Float);
        Data.AddField("Day", TFieldType::Date);
        Data.AddField("Name", TFieldType::Text, 6);
        Data.Open();
    }
    void AddRow(const std::string& name) {
        Data.Append();
        Data.FieldByName("Name").SetAsString(name);
        Data.Post();
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (Data.First(); !Data.Eof(); Data.Next())
            names.push_back(Data.FieldByName("Name").AsString());
        return names;
    }
    TMemDataSet Data;
};

TEST_F(MemDataSetTest, HiddenFieldsComeFirstAndIdsGrowPastDeletes) {
    // The four defined fields plus RecId and UpdateStatus, which come first and are hidden.
    ASSERT_EQ(Data.FieldCount(), 6);
    EXPECT_EQ(Data.Fields(0).FieldName(), "RecId");
    EXPECT_EQ(Data.Fields(1).FieldName(), "UpdateStatus");
    EXPECT_FALSE(Data.Fields(0).Visible());
    EXPECT_TRUE(Data.Fields(2).Visible());
    AddRow("a");
    AddRow("b");
    Data.Delete();
    AddRow("c");
    Data.First();
    Data.Insert();
    Data.Cancel();
    AddRow("d");
    std::vector<int> ids;
    for (Data.First(); !Data.Eof(); Data.Next())
        ids.push_back(Data.FieldByName("recid").AsInteger());
    // The cancelled insert used id 4: ids are never given out twice.
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 5}));
}

TEST_F(MemDataSetTest, UpdateStatusFollowsInsertAndEdit) {
    AddRow("a");
    // Status 1 means inserted, 2 modified and 3 deleted; 0 and unknown numbers such as 9 read as
    // unmodified.
    EXPECT_EQ(Data.FieldByName("UpdateStatus").AsInteger(), 1);
    EXPECT_EQ(Data.UpdateStatus(), TUpdateStatus::Inserted);
    Data.Edit();
    Data.FieldByName("Name").SetAsString("b");
    Data.Post();
    EXPECT_EQ(Data.UpdateStatus(), TUpdateStatus::Inserted) << "an inserted record stays inserted";

    Data.Edit();
    // A status written by hand wins over the automatic marking at Post.
    Data.FieldByName("UpdateStatus").SetAsInteger(0);
    Data.Post();
    EXPECT_EQ(Data.UpdateStatus(), TUpdateStatus::Unmodified) << "an explicit status write is kept";
    Data.Edit();
    Data.Post();
    EXPECT_EQ(Data.UpdateStatus(), TUpdateStatus::Unmodified) << "posting without a change";
    Data.Edit();
    Data.FieldByName("Num").SetAsInteger(5);
    Data.Post();
    EXPECT_EQ(Data.FieldByName("UpdateStatus").AsInteger(), 2);
    EXPECT_EQ(Data.UpdateStatus(), TUpdateStatus::Modified);
    Data.Edit();
    Data.FieldByName("UpdateStatus").SetAsInteger(3);
    Data.Post();
    EXPECT_EQ(Data.UpdateStatus(), TUpdateStatus::Deleted);
    Data.Edit();
    Data.FieldByName("UpdateStatus").SetAsInteger(9);
    Data.Post();
    EXPECT_EQ(Data.UpdateStatus(), TUpdateStatus::Unmodified);
}

struct TTextCase {
    const char* Field;
    std::string Written;
    std::string Read;
    bool Null;
};

class MemFieldTextTest : public MemDataSetTest, public ::testing::WithParamInterface<TTextCase> {};

TEST_P(MemFieldTextTest, WritesAndReadsTextForms) {
    const TTextCase& c = GetParam();
    Data.Append();
    Data.FieldByName(c.Field).SetAsString(c.Written);
    Data.Post();
    EXPECT_EQ(Data.FieldByName(c.Field).AsString(), c.Read);
    EXPECT_EQ(Data.FieldByName(c.Field).IsNull(), c.Null);
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, MemFieldTextTest,
    ::testing::Values(TTextCase{"Num", "42", "42", false}, TTextCase{"Num", " -7 ", "-7", false},
                      TTextCase{"Num", "", "", true}, TTextCase{"Amount", "2350.5", "2350.5", false},
                      TTextCase{"Amount", "0.1", "0.1", false}, TTextCase{"Amount", "3.472", "3.472", false},
                      TTextCase{"Amount", "1e20", "1E20", false}, TTextCase{"Amount", "0.00001", "1E-5", false},
                      TTextCase{"Amount", "123456789012345678", "1.23456789012346E17", false},
                      TTextCase{"Amount", "", "", true}, TTextCase{"Day", "2018-01-01", "2018-01-01", false},
                      TTextCase{"Day", "2018-1-2", "2018-01-02", false},
                      TTextCase{"Day", "2018/03/04 13:20:00", "2018-03-04", false}, TTextCase{"Day", "", "", true},
                      TTextCase{"Name", "abcdefgh", "abcdef", false}, TTextCase{"Name", "", "", true},
                      // Six bytes hold three double-byte characters; a character is never split.
                      TTextCase{"Name", Gbk("李镕陈喆"), Gbk("李镕陈"), false},
                      TTextCase{"Name", "a" + Gbk("李镕陈"), "a" + Gbk("李镕"), false}));

struct TBadCase {
    const char* Field;
    const char* Written;
    // The value written first, so the test can show that a failed write keeps it; date fields need
    // a date here.
    const char* Good = "1";
};

class MemFieldBadTextTest : public MemDataSetTest, public ::testing::WithParamInterface<TBadCase> {};

TEST_P(MemFieldBadTextTest, BadValueThrowsAndKeepsOldValue) {
    Data.Append();
    Data.FieldByName(GetParam().Field).SetAsString(GetParam().Good);
    // The failed conversion throws and leaves the field with its good value, so the record still
    // posts as non-null.
    EXPECT_THROW(Data.FieldByName(GetParam().Field).SetAsString(GetParam().Written), TConversionError);
    Data.Post();
    EXPECT_FALSE(Data.FieldByName(GetParam().Field).IsNull());
}

INSTANTIATE_TEST_SUITE_P(Conversions, MemFieldBadTextTest,
                         ::testing::Values(TBadCase{"Num", "abc"}, TBadCase{"Num", "12x"}, TBadCase{"Num", "1.5"},
                                           TBadCase{"Num", "99999999999"}, TBadCase{"Num", " "},
                                           TBadCase{"Amount", "1,5"}, TBadCase{"Amount", "nan"},
                                           TBadCase{"Amount", "inf"}, TBadCase{"Amount", "--1"},
                                           TBadCase{"Day", "2018-02-30", "2018-01-01"},
                                           TBadCase{"Day", "yesterday", "2018-01-01"},
                                           TBadCase{"Day", "2018-01-01x", "2018-01-01"}));

TEST_F(MemDataSetTest, LargeTextIsCutToFieldSize) {
    TMemDataSet data;
    data.AddField("Memo", TFieldType::Text, 1000);
    data.Open();
    data.Append();
    data.FieldByName("memo").SetAsString(std::string(1200, 'x'));
    data.Post();
    EXPECT_EQ(data.FieldByName("MEMO").AsString(), std::string(1000, 'x'));
}

TEST_F(MemDataSetTest, WritingOutsideEditStateOrUnknownFieldThrows) {
    AddRow("a");
    // Writing a field while browsing throws; Edit, Append or Insert must come first.
    EXPECT_THROW(Data.FieldByName("Name").SetAsString("b"), TDataSetError);
    EXPECT_THROW(Data.FieldByName("Missing"), TDataSetError);
    EXPECT_EQ(Data.FindField("Missing"), nullptr);
    TMemDataSet closed;
    EXPECT_THROW(closed.Append(), TDataSetError);
    Data.First();
    Data.Delete();
    // The set is empty after the first Delete, so a second one throws.
    EXPECT_THROW(Data.Delete(), TDataSetError);
}

TEST_F(MemDataSetTest, CancelRestoresEditAndDropsInsert) {
    AddRow("a");
    Data.Edit();
    Data.FieldByName("Name").SetAsString("b");
    Data.Cancel();
    EXPECT_EQ(Data.FieldByName("Name").AsString(), "a");
    Data.Append();
    Data.FieldByName("Name").SetAsString("c");
    Data.Cancel();
    // The cancelled append leaves only the first row, and the cursor goes back to it.
    EXPECT_EQ(Data.RecordCount(), 1);
    EXPECT_EQ(Data.FieldByName("Name").AsString(), "a");
}

TEST_F(MemDataSetTest, OldValueIsTheValueBeforeTheEditBegan) {
    AddRow("a");
    const int name = Data.FieldByName("Name").Index();
    Data.Edit();
    Data.FieldByName("Name").SetAsString("b");
    EXPECT_EQ(std::get<std::string>(Data.OldValue(name)), "a");
    Data.Post();
    // After Post the old value becomes the stored one, "b".
    EXPECT_EQ(std::get<std::string>(Data.OldValue(name)), "b");
}

TEST_F(MemDataSetTest, MovingAwayPostsChangesAndDropsUntouchedInsert) {
    AddRow("a");
    Data.Append();
    Data.FieldByName("Name").SetAsString("b");
    // Appending again while inserting posts the record holding "b".
    Data.Append(); // posts "b"
    Data.First();  // the untouched new record is dropped
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Data.State(), TDataSetState::Browse);
}

TEST_F(MemDataSetTest, NavigationInsertAndDeletePositions) {
    EXPECT_TRUE(Data.Eof());
    EXPECT_TRUE(Data.Bof());
    // An empty set is at both ends at once and RecNo is 0; otherwise record numbers count from 1.
    EXPECT_EQ(Data.RecNo(), 0);
    AddRow("a");
    AddRow("c");
    Data.SetRecNo(2);
    // Insert puts the new record before the current one, here before "c".
    Data.Insert();
    Data.FieldByName("Name").SetAsString("b");
    Data.Post();
    EXPECT_EQ(Data.RecNo(), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    std::vector<std::string> backwards;
    for (Data.Last(); !Data.Bof(); Data.Prior())
        backwards.push_back(Data.FieldByName("Name").AsString());
    EXPECT_EQ(backwards, (std::vector<std::string>{"c", "b", "a"}));
    Data.Last();
    Data.Delete();
    // Deleting the last record leaves the cursor on the new last one, "b" at 2.
    EXPECT_EQ(Data.RecNo(), 2);
    EXPECT_EQ(Data.FieldByName("Name").AsString(), "b");
    Data.First();
    Data.Delete();
    // Deleting the first record moves the cursor to the one that followed it.
    EXPECT_EQ(Data.FieldByName("Name").AsString(), "b");
    EXPECT_EQ(Data.RecordCount(), 1);
}

TEST_F(MemDataSetTest, BookmarksAndLocate) {
    AddRow("a");
    AddRow("Bb");
    AddRow("c");
    Data.SetRecNo(2);
    // The bookmark names the record, not its position, so it still finds "Bb" after the record
    // before it is deleted.
    TBookmark mark = *Data.GetBookmark();
    Data.First();
    Data.Delete();
    Data.Last();
    ASSERT_TRUE(Data.GotoBookmark(mark));
    EXPECT_EQ(Data.FieldByName("Name").AsString(), "Bb");
    Data.Delete();
    // Once its record is gone the bookmark is invalid and GotoBookmark returns false.
    EXPECT_FALSE(Data.BookmarkValid(mark));
    EXPECT_FALSE(Data.GotoBookmark(mark));

    AddRow("Bb");
    Data.First();
    // Without the third argument the match is case-sensitive; when it fails, the cursor stays
    // where it was, on "c".
    EXPECT_FALSE(Data.Locate("name", "bb"));
    EXPECT_EQ(Data.FieldByName("Name").AsString(), "c");
    // Ignoring case finds the appended "Bb", the second of the two records left.
    EXPECT_TRUE(Data.Locate("name", "bb", true));
    EXPECT_EQ(Data.RecNo(), 2);
}

TEST_F(MemDataSetTest, FieldsAddedLaterReadNullInExistingRecords) {
    AddRow("a");
    TMemField& late = Data.AddField("Late", TFieldType::Integer);
    // The new field reads null in the record that existed before it was added.
    EXPECT_TRUE(late.IsNull());
    Data.Edit();
    late.SetAsString("3");
    Data.Post();
    EXPECT_EQ(Data.FieldByName("late").AsInteger(), 3);
}

TEST_F(MemDataSetTest, CloseDiscardsRecords) {
    AddRow("a");
    Data.Close();
    Data.Open();
    EXPECT_TRUE(Data.IsEmpty());
}

using K = TDataEventKind;

TEST_F(MemDataSetTest, ObserversSeeRowsAndFieldsAsTheyChange) {
    AddRow("a");
    TRecorder recorder;
    Data.AddObserver(&recorder);
    Data.Append();
    Data.FieldByName("Num").SetAsInteger(1);
    Data.Post();
    Data.First();
    Data.Edit();
    Data.FieldByName("Name").SetAsString("z");
    Data.Cancel();
    Data.Last();
    Data.Delete();
    // In this trace the second number is the record index from 0 and the third is the field index,
    // with -1 for a cancel that restores the whole record. Post sends only a state change, and
    // deleting the last record moves the cursor back to record 0.
    std::vector<TDataEvent> expected{{K::RecordInserted, 1},    {K::CursorMoved, 1},      {K::StateChanged},
                                     {K::RecordChanged, 1, 2},  {K::StateChanged},        {K::CursorMoved, 0},
                                     {K::StateChanged},         {K::RecordChanged, 0, 5}, {K::StateChanged},
                                     {K::RecordChanged, 0, -1}, {K::CursorMoved, 1},      {K::RecordDeleted, 1},
                                     {K::CursorMoved, 0}};
    EXPECT_EQ(recorder.Events, expected);
    Data.RemoveObserver(&recorder);
    AddRow("b");
    // After RemoveObserver nothing more is recorded.
    EXPECT_EQ(recorder.Events.size(), expected.size());
}

TEST_F(MemDataSetTest, DisabledControlsSendOneResetWhenEnabledAgain) {
    TRecorder recorder;
    Data.AddObserver(&recorder);
    Data.DisableControls();
    // Disabling nests, so two disables need two enables before any event goes out.
    Data.DisableControls();
    AddRow("a");
    AddRow("b");
    Data.First();
    Data.EnableControls();
    EXPECT_TRUE(recorder.Events.empty()) << "still disabled once";
    Data.EnableControls();
    Data.EnableControls(); // unbalanced: ignored
    // Events are dropped while disabled rather than queued, and re-enabling sends a single Reset.
    EXPECT_EQ(recorder.Events, (std::vector<TDataEvent>{{K::Reset}}));
    recorder.Events.clear();
    Data.Close();
    Data.Open();
    // Close and Open each send a Reset.
    EXPECT_EQ(recorder.Events, (std::vector<TDataEvent>{{K::Reset}, {K::Reset}}));
}

} // namespace
} // namespace vorax

namespace vorax {
namespace {

// Records rest packed: texts of different lengths lie side by side, so changing one moves the others.
TEST(PackedRecordsTest, EditingOneTextKeepsItsNeighboursAndAddedFieldsKeepOldValues) {
    TMemDataSet data;
    for (const char* name : {"A", "B", "C"})
        data.AddField(name, TFieldType::Text, 40);
    data.AddField("N", TFieldType::Integer);
    data.Open();
    data.Append();
    // Two GBK characters take four bytes, shorter than the text that replaces them, so the
    // neighbouring texts must move.
    data.FieldByName("A").SetAsString(Gbk("项目"));
    data.FieldByName("C").SetAsString("third");
    data.FieldByName("N").SetAsInteger(-7);
    data.Post();
    data.Edit();
    data.FieldByName("A").SetAsString("a much longer first text");
    data.FieldByName("B").SetAsString("b");
    data.Post();
    // Added after a record is stored, so that record must gain a null value without disturbing the
    // others.
    data.AddField("Late", TFieldType::Float);
    data.First();
    EXPECT_EQ(data.FieldByName("A").AsString(), "a much longer first text");
    EXPECT_EQ(data.FieldByName("B").AsString(), "b");
    EXPECT_EQ(data.FieldByName("C").AsString(), "third");
    EXPECT_EQ(data.FieldByName("N").AsInteger(), -7);
    EXPECT_TRUE(data.FieldByName("Late").IsNull());
    data.Edit();
    // Clear followed by Cancel leaves the stored "b".
    data.FieldByName("B").Clear();
    data.Cancel();
    EXPECT_EQ(data.FieldByName("B").AsString(), "b") << "a cancelled edit leaves the stored record";
}

// The bulk path of the data file readers stores exactly what SetAsString would.
TEST(PackedRecordsTest, AppendTextsStoresWhatSetAsStringStores) {
    // The last row's text is 20 bytes of GBK for a 7-byte field, so both paths must cut it to
    // three characters (6 bytes); the row of empty texts stores nulls.
    const std::vector<std::vector<std::string>> rows = {
        {"12", "2.5", "2024-02-29", "short"},
        {"", "", "", ""},
        {"-3", "1E20", "1999-12-31 10:00", Gbk("一二三四五六七八九十")},
    };
    auto define = [](TMemDataSet& data) {
        data.AddField("I", TFieldType::Integer);
        data.AddField("F", TFieldType::Float);
        data.AddField("D", TFieldType::Date);
        data.AddField("T", TFieldType::Text, 7);
        data.Open();
    };
    TMemDataSet bulk, single;
    define(bulk);
    define(single);
    for (const auto& row : rows) {
        // The two leading empty entries stand for the hidden RecId and UpdateStatus, so each text
        // lines up with its field index.
        std::vector<std::optional<std::string_view>> texts(2);
        single.Append();
        for (std::size_t i = 0; i < row.size(); ++i) {
            texts.emplace_back(row[i]);
            single.Fields(static_cast<int>(i) + 2).SetAsString(row[i]);
        }
        single.Post();
        bulk.AppendTexts(texts);
    }
    ASSERT_EQ(bulk.RecordCount(), single.RecordCount());
    for (bulk.First(), single.First(); !bulk.Eof(); bulk.Next(), single.Next())
        for (int f = 0; f < bulk.FieldCount(); ++f) {
            // Every field is compared, including the hidden id and status, so the bulk path must
            // number and mark records just as Append and Post do.
            EXPECT_EQ(bulk.Fields(f).IsNull(), single.Fields(f).IsNull()) << f;
            EXPECT_EQ(bulk.Fields(f).AsString(), single.Fields(f).AsString()) << f;
        }
    EXPECT_EQ(bulk.UpdateStatus(), TUpdateStatus::Inserted);
    std::vector<std::optional<std::string_view>> bad = {std::nullopt, std::nullopt, "x12"};
    EXPECT_THROW(bulk.AppendTexts(bad), TConversionError);
    EXPECT_EQ(bulk.RecordCount(), 3) << "a text that does not convert adds nothing";
}

} // namespace
} // namespace vorax
