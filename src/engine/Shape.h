#pragma once
// Vector shapes as document objects: a shape with its builder (the outline's kind and
// parameters), fill, contour and their undo. The geometry and painting are the content library's
// (content/ShapeGeometry.h, content/ShapePaint.h); TShapeSnapshot carries a plain copy of
// everything a render job needs.
//
// Builders here: the base builder (a free polygon kept in the shape) and the rectangle with
// optional rounded corners, the default of every layer's shape; the others are in
// engine/ShapeBuilders.h.
#include "content/ShapePaint.h"
#include "engine/Bitmap.h"
#include "engine/Gradient.h"
#include "engine/KeptTags.h"
#include "engine/Recordable.h"

#include <QPolygonF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace larime {

class SonTag;
namespace engine {
class TDecodeCache;
}

enum TGR32_ShapeFillMode : quint8 { sfmSolid, sfmGradient, sfmTexture };
enum TGR32_ShapeContureType : quint8 { sctSolid, sctDouble, sctDashed };

class TGR32_Shape;

// An outline for a target of w × h builder units (|width| - 1, |height| - 1).
using TShapeOutline = std::function<QPolygonF(double W, double H)>;

// Plain copy of a shape for render jobs.
struct TShapeSnapshot {
  TShapeOutline outline;  // empty: no builder, nothing is drawn
  bool plainRectangle = true;
  bool figureCut = false;  // the object cut-out's figure: photo borders are measured differently
  float coreAngle = 0;
  bool contureEnable = true;
  content::ContourKind contureType = content::ckSolid;
  float contureLength = 0.3f;
  quint32 contureColor = 0xFF1A1A1A;
  content::FillKind fill = content::fkSolid;
  quint32 fillSolid = 0xFF838BBA;
  content::GradientData gradient;
  QString texturePath;
  float textureScale = 30;
  // Free polygons of a multi-shape, in a space of polygonSpace (empty: the target's size); when
  // present they are the outline instead of the builder's.
  QVector<QPolygonF> polygons;
  QSize polygonSpace;

  // The outline fitted into rect with its contour (the contour distance from the rect's size).
  content::BuiltShape build(const content::ShapeRect& Rect) const;
  // Builds and paints into rect of the buffer; the texture is loaded at the shape's size.
  void draw(QImage& Buffer, const content::ShapeRect& Rect, engine::TDecodeCache* Cache = nullptr) const;
};

class TGR32_ShapeBuilder : public TGR32_Recordable {
 public:
  // Records under its shape's history name.
  explicit TGR32_ShapeBuilder(TGR32_Shape* Shape);
  QString ClassName() const override { return QStringLiteral("TGR32_ShapeBuilder"); }
  TGR32_Shape* Shape() const { return FShape; }
  // Copies the parameters of a builder of the same class (nothing in the base).
  virtual void Assign(const TGR32_ShapeBuilder& Source) { (void)Source; }
  // The base builder keeps whatever polygon the shape holds.
  virtual TShapeOutline Outline() const;
  virtual bool IsPlainRectangle() const { return false; }

  // Stored form (ShapeTags.cpp). The base builder stores the shape's free polygon as "PointX",
  // "PointY" pairs (a "Figure" tag before every line but the first).
  void SaveSonTags(SonTag& Parent);
  void LoadSonTags(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent);
  virtual void LoadSonTagsUnknown(const SonTag& Tag);

 protected:
  void PropertyChanged(const char* RefreshKey) override;

 private:
  TGR32_Shape* FShape;
  double FReadX = 0;  // a stored "PointX" waiting for its "PointY"
};

class TGR32_RectangleShape : public TGR32_ShapeBuilder {
 public:
  using TGR32_ShapeBuilder::TGR32_ShapeBuilder;
  QString ClassName() const override { return QStringLiteral("TGR32_RectangleShape"); }
  bool Rounded() const { return FRounded; }
  void SetRounded(bool Value);
  float Radius() const { return FRadius; }
  void SetRadius(float Value);
  void Assign(const TGR32_ShapeBuilder& Source) override;
  TShapeOutline Outline() const override;
  bool IsPlainRectangle() const override { return !FRounded; }
  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;
  void SaveSonTagsUnknown(SonTag& Parent) override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;

 private:
  static const TRecordedProperty<TGR32_RectangleShape, bool> kRounded;
  static const TRecordedProperty<TGR32_RectangleShape, float> kRadius;
  bool FRounded = false;
  float FRadius = 10;
};

// Builder classes by stored name, in the registry's order (ShapeBuilders.cpp).
const QStringList& ShapeBuilderClassNames();
std::unique_ptr<TGR32_ShapeBuilder> CreateShapeBuilder(const QString& ClassName, TGR32_Shape* Shape);

class TGR32_Shape : public TGR32_Recordable {
 public:
  explicit TGR32_Shape(TGR32_History* History = nullptr);
  ~TGR32_Shape() override;
  QString ClassName() const override { return QStringLiteral("TGR32_Shape"); }

  // Builder (a new one of the source's class) and every value, inside one history change.
  virtual void Assign(const TGR32_Shape& Source);

  TGR32_ShapeBuilder* Builder() const { return FBuilder; }
  // Keeps every builder ever assigned, so that undo can return to it.
  void SetBuilder(TGR32_ShapeBuilder* Value);
  // Creates a builder of that class for this shape and makes it current (nullptr: unknown class).
  TGR32_ShapeBuilder* CreateBuilder(const QString& ClassName);
  float CoreAngle() const { return FCoreAngle; }
  void SetCoreAngle(float Value);
  TGR32_ShapeFillMode FillMode() const { return FFillMode; }
  void SetFillMode(TGR32_ShapeFillMode Value);
  TColor32 FillSolid() const { return FFillSolid; }
  void SetFillSolid(TColor32 Value);
  TGR32_Gradient& FillGradient() { return *FFillGradient; }
  TGR32_Bitmap& FillTexture() { return *FFillTexture; }
  float FillTextureScale() const { return FFillTextureScale; }
  void SetFillTextureScale(float Value) { FFillTextureScale = Value; }
  bool ContureEnable() const { return FContureEnable; }
  void SetContureEnable(bool Value);
  TGR32_ShapeContureType ContureType() const { return FContureType; }
  void SetContureType(TGR32_ShapeContureType Value);
  float ContureLength() const { return FContureLength; }
  void SetContureLength(float Value);
  TColor32 ContureColor() const { return FContureColor; }
  void SetContureColor(TColor32 Value);

  // The builder's own outline (a free polygon for the base builder).
  QPolygonF& Polygon() { return FPolygon; }
  const QPolygonF& Polygon() const { return FPolygon; }
  void Clear() { FPolygon.clear(); }
  // The outline built and fitted into Rect, and its contour (FDrawed, FConture).
  void Build(const content::ShapeRect& Rect);
  const QPolygonF& Drawed() const { return FBuilt.drawed; }
  const QVector<QPolygonF>& Conture() const { return FBuilt.contour; }
  void Draw(QImage& Buffer, const content::ShapeRect& Rect);
  void GetUsesFile(QList<TUsedFile>& List) { FFillTexture->GetUsesFile(List); }

  virtual TShapeSnapshot Snapshot() const;
  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;

  // Stored form (ShapeTags.cpp): the shape's table in order, then the hook. "Builder" holds the
  // current builder as one child named after its class; reading creates a builder of that class.
  void SaveSonTags(SonTag& Parent);
  void LoadSonTags(const SonTag& Parent);
  void SaveSonTagsBuilder(SonTag& Parent);
  void LoadSonTagsBuilder(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent) { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }
  // Whether a subclass reads a tag that reaches LoadSonTagsUnknown; the others are kept as read.
  virtual bool ReadsStoredTag(const QString& Name) const {
    (void)Name;
    return false;
  }

 private:
  template <class T>
  using Prop = TRecordedProperty<TGR32_Shape, T>;
  static const Prop<float> kCoreAngle, kContureLength;
  static const Prop<TGR32_ShapeFillMode> kFillMode;
  static const Prop<TColor32> kFillSolid, kContureColor;
  static const Prop<bool> kContureEnable;
  static const Prop<TGR32_ShapeContureType> kContureType;

  int builderIndex(const TGR32_ShapeBuilder* Builder) const;

  QPolygonF FPolygon;
  content::BuiltShape FBuilt;
  TGR32_ShapeBuilder* FBuilder = nullptr;
  // A builder of a class this program does not know, written back while the builder that was
  // current when it was read still is (choosing another builder replaces it).
  std::optional<SonTag> FKeptBuilder;
  const TGR32_ShapeBuilder* FKeptBuilderOver = nullptr;
  TKeptTags FKeptTags;  // tags of a newer program, written back as read
  std::vector<std::unique_ptr<TGR32_ShapeBuilder>> FBuilders;
  float FCoreAngle = 0;
  TGR32_ShapeFillMode FFillMode = sfmSolid;
  TColor32 FFillSolid = 0xFF838BBA;
  std::unique_ptr<TGR32_Gradient> FFillGradient;
  std::unique_ptr<TGR32_Bitmap> FFillTexture;
  float FFillTextureScale = 30;
  bool FContureEnable = true;
  TGR32_ShapeContureType FContureType = sctSolid;
  float FContureLength = 0.3f;
  TColor32 FContureColor = 0xFF1A1A1A;
};

// A shape that can also hold free polygons (the object cut-out's figures). Without polygons it is
// a plain shape; the polygon streams and the cut-out operations come with that tool.
class TGR32_MultiShape : public TGR32_Shape {
 public:
  explicit TGR32_MultiShape(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_MultiShape"); }
  void Assign(const TGR32_Shape& Source) override;
  const QVector<QPolygonF>& Polygons() const { return FPolygons; }
  void ClearPolygons() { FPolygons.clear(); }
  int ImageWidth() const { return FImageWidth; }
  int ImageHeight() const { return FImageHeight; }

  // Stored form (ShapeTags.cpp): the shape's tags, then "ImageWidth", "ImageHeight" and the
  // polygon stream as hexadecimal text in chunks of 10000 characters ("Polygons", "Polygons_1",
  // ..., "Polygons_End"). A line of a stored polygon becomes a polygon of its own.
  void SaveSonTagsUnknown(SonTag& Parent) override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;
  bool ReadsStoredTag(const QString& Name) const override;
  // The polygon stream (little-endian 32-bit: width, height, polygon count, then per polygon its
  // line count and per line its point count and 16.16 points). Reading refuses a stream whose
  // counts exceed its bytes.
  QByteArray SaveToStream() const;
  void LoadFromStream(const QByteArray& Stream);
  // Replaces the polygons (closed lines in a space of Width × Height; 0: the target's size), as
  // one undoable change.
  void SetPolygons(const QVector<QPolygonF>& Polygons, int Width, int Height);
  TShapeSnapshot Snapshot() const override;
  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;

 private:
  QString FPolygonsText;  // collected while reading the chunks
  bool FReadingPolygons = false;
  QVector<QPolygonF> FPolygons;
  int FImageWidth = 0;
  int FImageHeight = 0;
};

}  // namespace larime
