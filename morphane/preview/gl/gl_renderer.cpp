#include "morphane/preview/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <glm/gtc/type_ptr.hpp>

#include "morphane/preview/preview_drawing.h"

namespace {

constexpr GLuint POSITION = 0;
constexpr GLuint NORMAL = 1;
constexpr GLsizei STRIDE = 6 * sizeof(float);
static_assert(sizeof(Triangle) == 3 * sizeof(GLushort), "triangles go to GL as they are");

// One source for both GL versions; each version's prelude names the words that differ.
const char* const VERTEX_330 = "#version 330 core\n#define INPUT in\n#define VARYING out\n";
const char* const VERTEX_120 = "#version 120\n#define INPUT attribute\n#define VARYING varying\n";
const char* const FRAGMENT_330 = "#version 330 core\n#define VARYING in\nout vec4 fragment;\n";
const char* const FRAGMENT_120 = "#version 120\n#define VARYING varying\n#define fragment gl_FragColor\n";

const char* const VERTEX = R"(
INPUT vec3 position;
INPUT vec3 normal;
uniform mat4 viewProjection;
VARYING vec3 surfaceNormal;
VARYING vec3 surfacePosition;
void main() {
  surfaceNormal = normal;
  surfacePosition = position;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Lit from the camera, both sides alike (a body part may be seen from inside), with a faint sheen.
const char* const FRAGMENT = R"(
VARYING vec3 surfaceNormal;
VARYING vec3 surfacePosition;
uniform vec3 eye;
uniform vec3 colour;
uniform int lit;
void main() {
  if (lit == 0) {
    fragment = vec4(colour, 1.0);
    return;
  }
  vec3 n = normalize(surfaceNormal);
  vec3 toEye = normalize(eye - surfacePosition);
  float facing = abs(dot(n, toEye));
  fragment = vec4(colour * (0.28 + 0.72 * facing) + vec3(0.12) * pow(facing, 24.0), 1.0);
}
)";

// A neutral grey behind a clay-coloured figure, with a darker grid.
constexpr float BACKGROUND[] = {0.62f, 0.63f, 0.65f};
constexpr float FIGURE[] = {0.80f, 0.70f, 0.62f};
constexpr float GRID[] = {0.45f, 0.46f, 0.48f};

GLuint Compile(GLenum kind, const char* prelude, const char* body) {
  const GLuint shader = glCreateShader(kind);
  const char* const parts[] = {prelude, body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "morphane: the preview's shader does not compile: %s\n", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

void GLRenderer::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  core_ = epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, core_ ? VERTEX_330 : VERTEX_120, VERTEX);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, core_ ? FRAGMENT_330 : FRAGMENT_120, FRAGMENT);
  if (!vertex || !fragment) return;
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glBindAttribLocation(program_, POSITION, "position");
  glBindAttribLocation(program_, NORMAL, "normal");
  glLinkProgram(program_);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::fprintf(stderr, "morphane: the preview's shaders do not link\n");
    return;
  }
  viewProjection_ = glGetUniformLocation(program_, "viewProjection");
  eye_ = glGetUniformLocation(program_, "eye");
  colour_ = glGetUniformLocation(program_, "colour");
  lit_ = glGetUniformLocation(program_, "lit");
  // A core context draws nothing without a vertex array object bound.
  if (core_) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
  }
  ready = true;
}

void GLRenderer::MakeBuffers(PreviewScene& scene) {
  for (ShapeBuffers& shape : shapes_) {
    glDeleteBuffers(1, &shape.vertices);
    glDeleteBuffers(1, &shape.triangles);
  }
  shapes_.assign(scene.shapes.size(), ShapeBuffers{});
  for (std::size_t s = 0; s < scene.shapes.size(); ++s) {
    SceneShape& shape = scene.shapes[s];
    glGenBuffers(1, &shapes_[s].vertices);
    glBindBuffer(GL_ARRAY_BUFFER, shapes_[s].vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.positions.size() * STRIDE), nullptr, GL_DYNAMIC_DRAW);
    glGenBuffers(1, &shapes_[s].triangles);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shapes_[s].triangles);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.triangles.size() * sizeof(Triangle)),
                 shape.triangles.data(), GL_STATIC_DRAW);
    shapes_[s].indexCount = static_cast<int>(shape.triangles.size() * 3);
    shape.changedBegin = 0;
    shape.changedEnd = shape.positions.size();
  }
  if (!grid_) glGenBuffers(1, &grid_);
  std::vector<float> grid;
  for (const Vector3& p : scene.gridLines) grid.insert(grid.end(), {p.x, p.y, p.z, 0.0f, 0.0f, 1.0f});
  glBindBuffer(GL_ARRAY_BUFFER, grid_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
  gridCount_ = static_cast<int>(scene.gridLines.size());
  generation_ = scene.generation;
  built_ = true;
}

void GLRenderer::Upload(PreviewScene& scene) {
  Prepare();
  if (!ready) return;
  if (!built_ || generation_ != scene.generation) MakeBuffers(scene);
  for (std::size_t s = 0; s < scene.shapes.size(); ++s) {
    SceneShape& shape = scene.shapes[s];
    if (shape.changedBegin >= shape.changedEnd) continue;
    const std::size_t begin = shape.changedBegin, end = std::min(shape.changedEnd, shape.positions.size());
    staging_.resize((end - begin) * 6);
    for (std::size_t i = begin; i < end; ++i) {
      float* at = &staging_[(i - begin) * 6];
      const Vector3& p = shape.positions[i];
      const Vector3& n = shape.normals[i];
      at[0] = p.x, at[1] = p.y, at[2] = p.z, at[3] = n.x, at[4] = n.y, at[5] = n.z;
    }
    glBindBuffer(GL_ARRAY_BUFFER, shapes_[s].vertices);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(begin * STRIDE),
                    static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data());
    shape.changedBegin = shape.changedEnd = 0;
  }
}

void GLRenderer::Bind(unsigned vertexBuffer) const {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glEnableVertexAttribArray(POSITION);
  glVertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, STRIDE, nullptr);
  glEnableVertexAttribArray(NORMAL);
  glVertexAttribPointer(NORMAL, 3, GL_FLOAT, GL_FALSE, STRIDE, reinterpret_cast<const void*>(3 * sizeof(float)));
}

void GLRenderer::Render(const PreviewScene& scene, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ready || !built_) return;
  glEnable(GL_DEPTH_TEST);
  glUseProgram(program_);
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const glm::mat4 viewProjection = scene.camera.ProjectionMatrix(aspect) * scene.camera.ViewMatrix();
  const glm::vec3 eye = scene.camera.Eye();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3f(eye_, eye.x, eye.y, eye.z);
  glUniform1i(lit_, 0);
  glUniform3fv(colour_, 1, GRID);
  Bind(grid_);
  glDrawArrays(GL_LINES, 0, gridCount_);
  glUniform1i(lit_, 1);
  glUniform3fv(colour_, 1, FIGURE);
  for (const ShapeBuffers& shape : shapes_) {
    if (shape.indexCount == 0) continue;
    Bind(shape.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.triangles);
    glDrawElements(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_SHORT, nullptr);
  }
}

namespace {

// The preview window's one view: its renderer lives as long as the view's context.
std::unique_ptr<GLRenderer> viewRenderer;

void DrawPreview(PreviewScene& scene, int width, int height) {
  if (!viewRenderer) viewRenderer = std::make_unique<GLRenderer>();
  viewRenderer->Upload(scene);
  viewRenderer->Render(scene, width, height);
}

void ForgetPreview() { viewRenderer.reset(); }

}  // namespace

void InstallGLPreviewDrawing() { InstallPreviewDrawing({DrawPreview, ForgetPreview}); }
